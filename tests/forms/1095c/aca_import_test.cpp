// The text imports of the 1095 windows: tables of bad lines with the exact refusal and line
// number (nothing stored), the dates of birth, the roll-up of a line onto the return with its
// SSN (only the fields the layout keeps), covered individuals attached by import id, and a
// failure while storing that leaves the tables as they were, the erase included.
#include <QFile>
#include <QTemporaryDir>

#include "forms/1095b/fm1095B.h"
#include "forms/1095c/fm1095C.h"
#include "forms/aca/ACAImport.h"
#include "taxchild/ImportErrors.h"
#include "tests/forms/common/form_window_fixture.h"

namespace {

using aca::TAcaImportKind;
using formtest::Values;

// A 1095-C line of 65 fields: the given fields set (by number), shares "0".
QString C95Line(const std::map<int, QString>& set) {
  // Fields are numbered from 0, so the indexes given in set must lie between 0 and 64.
  QStringList f;
  for (int i = 0; i < 65; ++i) f << QString();
  // The months stand in groups of three from field 23: offer code at 23 + 3m, share at 24 + 3m and
  // safe harbor code at 25 + 3m, where m is 0 for the whole year, 1 for January and 12 for
  // December. An empty share is refused, so without these zeros no line would pass.
  for (int m = 0; m < 13; ++m) f[24 + 3 * m] = "0";
  f[8] = "123456789";
  // The given fields are applied last, so a test can also blank a default: {8, ""} removes the
  // SSN.
  for (const auto& [i, v] : set) f[i] = v;
  QStringList quoted;
  // Values are quoted but not escaped, so they must not contain a double quote themselves.
  for (const QString& v : f) quoted << "\"" + v + "\"";
  return quoted.join(",");
}
// A 1095-B line of 39 fields with the SSN in field 7 and the origin of policy in field 21, both
// filled so that the line passes as it stands. The fields are not quoted, so a value must not
// contain a comma.
QString B95Line(const std::map<int, QString>& set) {
  QStringList f;
  for (int i = 0; i < 39; ++i) f << QString();
  f[7] = "123456789";
  f[21] = "B";
  for (const auto& [i, v] : set) f[i] = v;
  return f.join(",");
}
// A covered-individual line of 22 fields: import id in field 0, first name in 1, SSN in 6 and the
// whole-year mark in 8. The default id E1 ties the line to whichever return a test gives that id.
// As above, commas in a value would shift the fields.
QString CILine(const std::map<int, QString>& set) {
  QStringList f;
  for (int i = 0; i < 22; ++i) f << QString();
  f[0] = "E1";
  f[1] = "Kid";
  f[6] = "111223333";
  f[8] = "X";
  for (const auto& [i, v] : set) f[i] = v;
  return f.join(",");
}

// When badFile is true the file as a whole is refused with EBadImportFile, and message and record
// are not looked at. Otherwise both must match exactly, with record counted from 1.
struct BadLine {
  const char* name;
  TAcaImportKind kind;
  QStringList lines;
  bool badFile;
  const char* message;
  int record;
};

class AcaImportScan : public ::testing::TestWithParam<BadLine> {};

// Only the scan runs here, with no window and no store step, so a refusal at this stage cannot
// have written anything. An exception of another type is not caught and fails the case.
TEST_P(AcaImportScan, Refused) {
  const BadLine& c = GetParam();
  try {
    aca::ScanAcaImport(c.lines, c.kind, "ABC");
    ADD_FAILURE() << "accepted";
  } catch (const EBadImportFile&) {
    EXPECT_TRUE(c.badFile);
  } catch (const EBadImportData& e) {
    EXPECT_FALSE(c.badFile);
    EXPECT_EQ(e.message(), c.message);
    EXPECT_EQ(e.record(), c.record);
  }
}

// Lines that pass as they are. Placed before a bad line they show that the record number counts
// lines and is not just 1.
const QString kOkC = C95Line({});
const QString kOkB = B95Line({});

// A first line that is a field short (38 of 39) refuses the file, while the same line in fifth
// place is only "Bad schema" for record 5. Positions of control characters count from 1 over the
// raw line, quotes and commas included. In NulInAName three empty quoted fields with their commas
// take 9 characters, the opening quote and "Ann" take 10 to 13, and the NUL is at 14. Field 23 + 3
// * 4 is April's offer code and 25 + 3 * 12 December's safe harbor code.
INSTANTIATE_TEST_SUITE_P(
    Lines, AcaImportScan,
    ::testing::Values(
        BadLine{"BFirstLineShort", TAcaImportKind::ResponsibleIndividuals,
                {QStringList(38, "").join(",")}, true, "", 1},
        BadLine{"BFifthLineShort", TAcaImportKind::ResponsibleIndividuals,
                {kOkB, kOkB, kOkB, kOkB, QStringList(38, "").join(",")}, false, "Bad schema", 5},
        BadLine{"SsnWithHyphens", TAcaImportKind::ResponsibleIndividuals,
                {kOkB, B95Line({{7, "123-45-6789"}})}, false,
                "Invalid Social Security # 123-45-6789", 2},
        BadLine{"BNeitherSsnNorBirthDate", TAcaImportKind::ResponsibleIndividuals,
                {B95Line({{7, ""}})}, false, "SSN or Date of Birth required", 1},
        BadLine{"OriginG", TAcaImportKind::ResponsibleIndividuals, {B95Line({{21, "G"}})}, false,
                "Invalid Origin of Policy: G", 1},
        BadLine{"OriginEmpty", TAcaImportKind::ResponsibleIndividuals, {B95Line({{21, ""}})},
                false, "Invalid Origin of Policy: ", 1},
        BadLine{"OriginF1", TAcaImportKind::ResponsibleIndividuals, {B95Line({{21, "F1"}})},
                false, "Invalid Origin of Policy: F1", 1},
        BadLine{"CSsnRequired", TAcaImportKind::Employees, {C95Line({{8, ""}})}, false,
                "SSN is required", 1},
        BadLine{"OfferCode1J", TAcaImportKind::Employees, {C95Line({{23 + 3 * 4, "1J"}})}, false,
                "Invalid Offer of Coverage Code: 1J", 1},
        BadLine{"OfferCodePiece", TAcaImportKind::Employees, {C95Line({{23, "1"}})}, false,
                "Invalid Offer of Coverage Code: 1", 1},
        BadLine{"EmptyJanuaryShare", TAcaImportKind::Employees, {C95Line({{27, ""}})}, false,
                "Emp. Share for JAN () is invalid.", 1},
        BadLine{"ShareNotANumber", TAcaImportKind::Employees, {C95Line({{24, "12x"}})}, false,
                "Emp. Share for JTD (12x) is invalid.", 1},
        BadLine{"SafeHarbor", TAcaImportKind::Employees, {C95Line({{25 + 3 * 12, "2J"}})}, false,
                "Invalid Section 4980H Safe Harbor Code: 2J", 1},
        BadLine{"CIFirstLineShort", TAcaImportKind::CoveredIndividuals,
                {QStringList(21, "").join(",")}, true, "", 1},
        BadLine{"CINoMonths", TAcaImportKind::CoveredIndividuals, {CILine({{8, "x"}})}, false,
                "Months of Coverage not specified", 1},
        BadLine{"CINeitherSsnNorBirthDate", TAcaImportKind::CoveredIndividuals,
                {CILine({}), CILine({{6, ""}})}, false, "SSN or Date of Birth required", 2},
        // Control characters in names, streets and e-mail addresses (NUL, ESC, DEL, C1).
        BadLine{"NulInAName", TAcaImportKind::Employees,
                {kOkC, C95Line({{3, QString("Ann") + QChar(0) + "e"}})}, false,
                "Control character #0 at position 14", 2},
        BadLine{"EscInAStreet", TAcaImportKind::ResponsibleIndividuals,
                {B95Line({{9, "1 Main\x1b[2J St"}})}, false, "Control character #27 at position 25",
                1},
        BadLine{"DelInAnEmail", TAcaImportKind::ResponsibleIndividuals,
                {kOkB, kOkB, B95Line({{37, "ann\x7f@example.com"}})}, false,
                "Control character #127 at position 51", 3},
        BadLine{"C1InACoveredName", TAcaImportKind::CoveredIndividuals,
                {CILine({{1, QString("Kid") + QChar(0x85)}})}, false,
                "Control character #133 at position 7", 1}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// Digits are read as month, day and year, with two-digit years falling in either century: 85 gives
// 1985 and 05 gives 2005. Year-first dates are refused.
TEST(AcaImportDates, BirthDates) {
  EXPECT_EQ(aca::AcaImportDate("070485"), QDate(1985, 7, 4));
  EXPECT_EQ(aca::AcaImportDate("070405"), QDate(2005, 7, 4));
  EXPECT_EQ(aca::AcaImportDate("07041985"), QDate(1985, 7, 4));
  EXPECT_EQ(aca::AcaImportDate("7/4/1985"), QDate(1985, 7, 4));
  // An empty text is no error here but an invalid date, because a birth date may be missing when
  // the line has an SSN.
  EXPECT_FALSE(aca::AcaImportDate("").isValid());
  // The month would be 13.
  EXPECT_THROW(aca::AcaImportDate("133185"), EBadImportData);
  EXPECT_THROW(aca::AcaImportDate("1985-07-04"), EBadImportData);
}

// Spaces within an SSN are accepted, whereas the table above shows hyphens refused. Field 38 is
// the client id: the lines carry abc, XYZ and none, and just one of the three counts for client
// ABC.
TEST(AcaImportScanOk, SpacedSsnAndClientCounts) {
  const auto scan = aca::ScanAcaImport(
      {B95Line({{7, "123 45 6789"}, {38, "abc"}}), B95Line({{38, "XYZ"}}), B95Line({})},
      TAcaImportKind::ResponsibleIndividuals, "ABC");
  EXPECT_EQ(scan.Lines.size(), 3);
  EXPECT_EQ(scan.ClientCount, 1);
  EXPECT_TRUE(scan.AnyClientId);
}

using C95Import = formtest::FormWindowTest<Tfv1095C, &fv1095C, fi1095C>;
using B95Import = formtest::FormWindowTest<Tfv1095B, &fv1095B, fi1095B>;

TEST_F(C95Import, AppendAndRollUp) {
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  // Field 22 is the self-insured mark and field 21 the plan start month. The map sorts by field
  // number, so the order in which they are written here does not matter.
  auto scan = aca::ScanAcaImport({C95Line({{0, "E1"}, {3, "Ann"}, {5, "Lee"}, {23, "1E"},
                                           {24, "95.12"}, {25, "2C"}, {22, "X"}, {21, "01"}}),
                                  C95Line({{0, "E2"}, {3, "Bob"}, {8, "987 65 4321"}})},
                                 TAcaImportKind::Employees, "ABC");
  // Default options add the lines as new returns and neither roll up nor erase.
  auto r = aca::PostAcaImport(*w, scan, TAcaImportKind::Employees, {});
  EXPECT_EQ(r.Added, 2);
  EXPECT_EQ(ReturnCount(), 2);
  // Shares are stored as whole ten-thousandths, so 95.12 becomes 951200. TINType and Summary are
  // not set on the line given above; they are filled in on the way to the table.
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5CMABC} WHERE TIN = '123456789' AND JTDC = "
                             "'1E' AND JTDP = 951200 AND JTDH = '2C' AND SelfInsured = 1 AND "
                             "PlanStart = '01' AND TINType = 'SSN' AND Summary = 1")
                .toInt(),
            1);
  // The spaces in Bob's SSN are gone once it is stored.
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5CMABC} WHERE TIN = '987654321'")
                .toInt(),
            1);
  // Roll-up: the line with Ann's SSN changes only the kept fields (names, self-insured,
  // printed are not kept; an empty code and a zero share keep the stored ones).
  scan = aca::ScanAcaImport({C95Line({{3, "Annie"}, {26, "1A"}, {22, ""}, {62, "X"},
                                      {63, "ann@example.com"}, {21, "02"}})},
                            TAcaImportKind::Employees, "ABC");
  aca::TAcaImportOptions rollup;
  rollup.Rollup = true;
  // The line carries the default SSN 123456789, which is Ann's, so her return is updated and none
  // is added.
  r = aca::PostAcaImport(*w, scan, TAcaImportKind::Employees, rollup);
  EXPECT_EQ(r.Updated, 1);
  EXPECT_EQ(ReturnCount(), 2);
  const auto row = FVDM->ZADOVeroDoreBase.select(
      "SELECT FirstName, JTDC, JTDP, JanC, SelfInsured, Printed, Email, PlanStart FROM "
      "{T5CMABC} WHERE TIN = '123456789'");
  ASSERT_EQ(row.size(), 1);
  EXPECT_EQ(row[0].value(0).toString(), "Ann");
  // Field 23 was empty on the line, and an empty code does not wipe the stored 1E.
  EXPECT_EQ(row[0].value(1).toString(), "1E");
  // The line had the default share of 0, which counts as nothing given.
  EXPECT_EQ(row[0].value(2).toLongLong(), 951200);
  // Field 26 is January's offer code (23 + 3 * 1), which was empty before and is now filled.
  EXPECT_EQ(row[0].value(3).toString(), "1A");
  EXPECT_EQ(row[0].value(4).toInt(), 1);
  EXPECT_EQ(row[0].value(5).toInt(), 0);
  EXPECT_EQ(row[0].value(6).toString(), "ann@example.com");
  // Unlike the names, the plan start month is taken over from the line.
  EXPECT_EQ(row[0].value(7).toString(), "02");
}

TEST_F(B95Import, RollUpChangesMonthsOriginShopAndEmailOnly) {
  // Each value stored here differs from the one on the line, so it shows which fields the roll-up
  // replaces.
  AddReturns({{{"TIN", "123456789"}, {"FirstName", "Ann"}, {"LastName", "Lee"},
               {"OriginOfPolicy", "A"}, {"SHOPID", "OLD"}, {"Jan", true}, {"RGuid", "G1"}}});
  Tfv1095B* w = OpenWindow();
  ASSERT_TRUE(w);
  // The first line matches by SSN. The second has only a birth date, so there is no SSN to match
  // and it must become a new return.
  auto scan = aca::ScanAcaImport(
      {B95Line({{2, "Zed"}, {21, "b"}, {22, ""}, {23, "X"}, {37, "a@b.c"}}),
       B95Line({{7, ""}, {8, "070485"}, {2, "Kid"}})},
      TAcaImportKind::ResponsibleIndividuals, "ABC");
  aca::TAcaImportOptions rollup;
  rollup.Rollup = true;
  const auto r = aca::PostAcaImport(*w, scan, TAcaImportKind::ResponsibleIndividuals, rollup);
  EXPECT_EQ(r.Updated, 1);
  EXPECT_EQ(r.Added, 1);
  const auto row = FVDM->ZADOVeroDoreBase.select(
      "SELECT FirstName, OriginOfPolicy, SHOPID, JTD, Jan, Email FROM {T5BMABC} WHERE TIN = "
      "'123456789'");
  ASSERT_EQ(row.size(), 1);
  EXPECT_EQ(row[0].value(0).toString(), "Ann");
  // The lower-case b of the line is accepted and stored in upper case.
  EXPECT_EQ(row[0].value(1).toString(), "B");
  // An empty SHOP id does clear the stored OLD, in contrast to the empty offer code on the 1095-C,
  // which keeps the old one.
  EXPECT_EQ(row[0].value(2).toString(), "");
  // The months are replaced as a set: the line ticks only ALL, so the January tick stored before
  // is gone.
  EXPECT_EQ(row[0].value(3).toInt(), 1);
  EXPECT_EQ(row[0].value(4).toInt(), 0);
  EXPECT_EQ(row[0].value(5).toString(), "a@b.c");
  // A missing SSN is stored as an empty text, not as NULL; the comparison with '' would not find a
  // NULL.
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5BMABC} WHERE FirstName = 'Kid' AND TIN = ''")
                .toInt(),
            1);
}

// An imported responsible individual covered in every month is covered "ALL" alone, as a save
// keeps it: twelve ticked months become ALL, and ALL clears the months beside it.
TEST_F(B95Import, TwelveImportedMonthsAreStoredAsAllAlone) {
  // Field 23 is ALL and fields 24 to 35 are January to December, so 26 is March.
  std::map<int, QString> everyMonth;
  for (int m = 24; m <= 35; ++m) everyMonth[m] = "X";  // January to December
  std::map<int, QString> allAndMarch = {{23, "X"}, {26, "X"}};
  std::map<int, QString> someMonths = {{24, "X"}, {25, "X"}};
  struct Case {
    const char* name;
    std::map<int, QString> months;
    bool all;
    QStringList monthsTicked;  // of Jan .. Dec
  } cases[] = {{"January to December", everyMonth, true, {}},
               {"ALL and March", allAndMarch, true, {}},
               {"January and February", someMonths, false, {"Jan", "Feb"}}};
  Tfv1095B* w = OpenWindow();
  ASSERT_TRUE(w);
  const QStringList names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own SSN, 123456780 and upwards, because the returns of earlier cases stay
    // in the table and the query below must find exactly one.
    const QString ssn = QString("12345678%1").arg(n++);
    std::map<int, QString> line = c.months;
    line[7] = ssn;
    const auto scan = aca::ScanAcaImport({B95Line(line)}, TAcaImportKind::ResponsibleIndividuals,
                                         "ABC");
    aca::PostAcaImport(*w, scan, TAcaImportKind::ResponsibleIndividuals, {});
    // JTD is column 0, so month m of the names list is read from column 1 + m.
    const auto row = FVDM->ZADOVeroDoreBase.select(
        "SELECT JTD, Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec FROM {T5BMABC} "
        "WHERE TIN = :t",
        {{"t", ssn}});
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].value(0).toInt() != 0, c.all);
    QStringList ticked;
    for (int m = 0; m < 12; ++m)
      if (row[0].value(1 + m).toInt() != 0) ticked << names[m];
    EXPECT_EQ(ticked, c.monthsTicked);
  }
}

// Covered individuals go to the return with their import id; lines without one are listed.
TEST_F(C95Import, CoveredIndividualsByImportId) {
  AddReturns({{{"TIN", "123456789"}, {"ImportID", "E1"}, {"LastName", "Lee"}, {"RGuid", "G1"}},
              {{"TIN", "987654321"}, {"ImportID", "E2"}, {"LastName", "Roe"}, {"RGuid", "G2"}}});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  // The lines name E1, E2, an id that no return has, and no id at all.
  const auto scan = aca::ScanAcaImport(
      {CILine({}), CILine({{0, "E2"}, {1, "Amy"}, {3, "Roe"}}), CILine({{0, "E9"}}),
       CILine({{0, ""}, {1, "Sam"}, {3, "Poe"}})},
      TAcaImportKind::CoveredIndividuals, "ABC");
  const auto r = aca::PostAcaImport(*w, scan, TAcaImportKind::CoveredIndividuals, {});
  EXPECT_EQ(r.Added, 2);
  // Lines without a return do not stop the import. They are collected as texts for the user, by id
  // where there is one and otherwise by last and first name.
  EXPECT_EQ(r.NotFound,
            QStringList({"An Employee with Import ID \"E9\" was not found on client \"ABC\"",
                         "An Import ID was not specified for Poe, Sam"}));
  // The mark in field 8 of the default line ends up as JTD.
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5CDABC} WHERE RGuid = 'G1' AND JTD = 1 AND "
                             "TIN = '111223333'")
                .toInt(),
            1);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5CDABC} WHERE RGuid = 'G2' AND FirstName = "
                             "'Amy'")
                .toInt(),
            1);
}

// A covered-individual import leaves the window as the import found it: afterwards the rows
// follow the return it stands on, and a row added by hand takes its defaults from that return
// again. A line goes to the first return holding its import id (without regard to case).
TEST_F(B95Import, CoveredImportLeavesTheRowsFollowingTheReturn) {
  // The second and third returns have ids that differ only in case. January is ticked on Lee's
  // return alone, so the default taken from it later can be told apart.
  AddReturns({{{"TIN", "123456789"}, {"ImportID", "E1"}, {"LastName", "Lee"}, {"RGuid", "G1"},
               {"Jan", true}},
              {{"TIN", "987654321"}, {"ImportID", "E2"}, {"LastName", "Roe"}, {"RGuid", "G2"}},
              {{"TIN", "555443333"}, {"ImportID", "e2"}, {"LastName", "Poe"}, {"RGuid", "G3"}}});
  Tfv1095B* w = OpenWindow();
  ASSERT_TRUE(w);
  const auto scan = aca::ScanAcaImport(
      {CILine({{0, "E2"}, {1, "Amy"}}), CILine({{0, "e2"}, {1, "Ben"}}), CILine({{1, "Cal"}})},
      TAcaImportKind::CoveredIndividuals, "ABC");
  const auto r = aca::PostAcaImport(*w, scan, TAcaImportKind::CoveredIndividuals, {});
  EXPECT_EQ(r.Added, 3);
  auto& db = FVDM->ZADOVeroDoreBase;
  // Counts in the table itself, so the result does not depend on how the window filters its rows.
  const auto rowsOf = [&db](const QString& guid) {
    return db.selectValue("SELECT COUNT(*) FROM {T5BDABC} WHERE RGuid = :g", {{"g", guid}})
        .toInt();
  };
  EXPECT_EQ(rowsOf("G1"), 1);
  // The line with e2 also goes to G2, although G3 holds exactly that spelling: the first match
  // wins.
  EXPECT_EQ(rowsOf("G2"), 2);
  EXPECT_EQ(rowsOf("G3"), 0);
  // If the import left this link off, the covered rows would no longer follow the return shown in
  // the window.
  ASSERT_TRUE(w->txFormD->masterLinkEnabled());
  const QString guid = w->txForm->fieldByName("RGuid").asString();
  // The test asks which return is current and does not assume one, so it holds wherever the import
  // leaves the window.
  EXPECT_EQ(w->txFormD->recordCount(), rowsOf(guid));
  // The row is only appended to look at its defaults; the cancel below drops it before it is
  // stored.
  w->txFormD->append();
  EXPECT_EQ(w->txFormD->fieldByName("RGuid").asString(), guid);
  EXPECT_EQ(w->txFormD->fieldByName("LastName").asString(),
            w->txForm->fieldByName("LastName").asString());
  EXPECT_EQ(w->txFormD->fieldByName("Jan").asBoolean(), w->txForm->fieldByName("Jan").asBoolean());
  w->txFormD->cancel();
}

// The window's import reads its file twice, holding no line in between: pass 2 checks every line
// again, covered individuals in any order go to their own returns, and new returns draw
// distinct Bulk TIN ids.
TEST_F(C95Import, FileImportReadsTheFileAgain) {
  AddReturns({{{"TIN", "123456789"}, {"ImportID", "E1"}, {"LastName", "Lee"}, {"RGuid", "G1"}},
              {{"TIN", "987654321"}, {"ImportID", "E2"}, {"LastName", "Roe"}, {"RGuid", "G2"}}});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  QTemporaryDir dir;
  const QString path = dir.filePath("import.txt");
  // The path is used again for each file, so the old content is cut off first. The last line gets
  // no line end, and the import must read it all the same.
  const auto write = [&path](const QStringList& lines) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join("\r\n").toLatin1());
  };
  // The empty line is skipped and not counted, which is why three records are expected. The two
  // lines for E1 are split by one for E2, so the store step has to switch returns back and forth.
  write({CILine({{1, "Ann"}}), "", CILine({{0, "E2"}, {1, "Bob"}, {3, "Roe"}}),
         CILine({{1, "Cid"}})});
  // A scan from a file keeps counts but no lines, so PostAcaImport has to open the file again.
  const auto scan = aca::ScanAcaImportFile(path, TAcaImportKind::CoveredIndividuals, "ABC");
  EXPECT_TRUE(scan.Lines.isEmpty());
  EXPECT_EQ(scan.RecordCount, 3);
  const auto r = aca::PostAcaImport(*w, scan, TAcaImportKind::CoveredIndividuals, {});
  EXPECT_EQ(r.Added, 3);
  auto& db = FVDM->ZADOVeroDoreBase;
  // The inner query sorts the names because GROUP_CONCAT promises no order by itself.
  EXPECT_EQ(db.selectValue("SELECT GROUP_CONCAT(FirstName, ' ') FROM (SELECT FirstName FROM "
                           "{T5CDABC} WHERE RGuid = 'G1' ORDER BY FirstName)")
                .toString(),
            "Ann Cid");
  EXPECT_EQ(db.selectValue("SELECT GROUP_CONCAT(FirstName) FROM {T5CDABC} WHERE RGuid = 'G2'")
                .toString(),
            "Bob");

  write({C95Line({{3, "Dee"}, {8, "111111111"}}), C95Line({{3, "Eve"}, {8, "222222222"}})});
  // This scan is kept and used once more below, after the file has changed beneath it.
  const auto employees = aca::ScanAcaImportFile(path, TAcaImportKind::Employees, "ABC");
  EXPECT_EQ(aca::PostAcaImport(*w, employees, TAcaImportKind::Employees, {}).Added, 2);
  const auto ids = db.select(
      "SELECT BulkTinId FROM {T5CMABC} WHERE TIN IN ('111111111', '222222222')");
  ASSERT_EQ(ids.size(), 2);
  // Ids start above zero, and two returns added in the same import may not share one.
  EXPECT_GT(ids[0].value(0).toInt(), 0);
  EXPECT_GT(ids[1].value(0).toInt(), 0);
  EXPECT_NE(ids[0].value(0).toInt(), ids[1].value(0).toInt());

  // Changed since its pass 1: the bad SSN on line 2 stops pass 2; line 1's return stays (the
  // import is committed in every case).
  write({C95Line({{3, "Fay"}, {8, "333333333"}}), C95Line({{3, "Gus"}, {8, "12345"}})});
  // The scan passed here had found two good lines, so only the second reading can notice the bad
  // one.
  try {
    aca::PostAcaImport(*w, employees, TAcaImportKind::Employees, {});
    ADD_FAILURE() << "stored";
  } catch (const EBadImportData& e) {
    // Pass 2 counts lines as pass 1 does, so the message leads to the right line.
    EXPECT_EQ(e.record(), 2);
    EXPECT_EQ(e.message(), "Invalid Social Security # 12345");
  }
  // Two returns at the start, two from the employee file and Fay make five.
  EXPECT_EQ(ReturnCount(), 5);
  EXPECT_EQ(db.selectValue("SELECT FirstName FROM {T5CMABC} WHERE TIN = '333333333'").toString(),
            "Fay");
  // The flag must be cleared when an exception ends the import too, or the window would stay in
  // its importing state.
  EXPECT_FALSE(w->Importing);
}

// A line that cannot be stored ends the import, which is committed in every case: the returns
// written before it stay, and the erase of the earlier returns and covered individuals too.
TEST_F(C95Import, AFailureKeepsWhatWasWrittenAndTheErase) {
  AddReturns({{{"TIN", "555667777"}, {"ImportID", "E1"}, {"LastName", "Old"}, {"RGuid", "G1"}}});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  {
    // Gives the earlier return a covered individual, so that the erase has something to remove
    // from both tables.
    const auto ci = aca::ScanAcaImport({CILine({})}, TAcaImportKind::CoveredIndividuals, "ABC");
    aca::PostAcaImport(*w, ci, TAcaImportKind::CoveredIndividuals, {});
  }
  ASSERT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T5CDABC}").toInt(), 1);
  // The table refuses the third line's return (as a database refusal would).
  auto post = w->txForm->beforePost;
  // The new handler calls the window's own one first and then refuses by name, so the other lines
  // are stored just as usual.
  w->txForm->beforePost = [post](fvdb::Dataset& ds) {
    if (post) post(ds);
    if (ds.fieldByName("FirstName").asString() == "Refused")
      throw EBadImportData("the table refused the return");
  };
  const auto scan = aca::ScanAcaImport(
      {C95Line({{3, "Ann"}}), C95Line({{3, "Bob"}, {8, "222334444"}}),
       C95Line({{3, "Refused"}, {8, "333445555"}})},
      TAcaImportKind::Employees, "ABC");
  aca::TAcaImportOptions erase;
  erase.EraseExisting = true;
  // The exception reaches the caller; the import does not swallow it into its result.
  EXPECT_THROW(aca::PostAcaImport(*w, scan, TAcaImportKind::Employees, erase), EBadImportData);
  // The window gets its own handler back before anything else is checked.
  w->txForm->beforePost = post;
  // The old return is erased, Ann and Bob are stored and the refused line is not: 1 - 1 + 2.
  EXPECT_EQ(ReturnCount(), 2);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5CMABC} WHERE TIN = '555667777'")
                .toInt(),
            0);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5CMABC} WHERE FirstName IN ('Ann','Bob')")
                .toInt(),
            2);
  // Erasing the returns takes their covered individuals along, although this import was of
  // employees; otherwise rows would be left whose return is gone.
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T5CDABC}").toInt(), 0);
  // No transaction may stay open after the failure, as later work would then fall into it.
  EXPECT_FALSE(FVDM->ZADOVeroDoreBase.inTransaction());
  EXPECT_FALSE(w->Importing);
}

// A covered-individual import whose second pass fails keeps what it wrote before the failing
// line, the erase of the earlier covered individuals included.
TEST_F(C95Import, ACoveredIndividualsFailureKeepsWhatWasWritten) {
  AddReturns({{{"TIN", "555667777"}, {"ImportID", "E1"}, {"LastName", "Old"}, {"RGuid", "G1"}}});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  {
    // The row that the erase has to remove, named so that it can be looked for afterwards.
    const auto earlier = aca::ScanAcaImport({CILine({{1, "Earlier"}})},
                                            TAcaImportKind::CoveredIndividuals, "ABC");
    aca::PostAcaImport(*w, earlier, TAcaImportKind::CoveredIndividuals, {});
  }
  ASSERT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T5CDABC}").toInt(), 1);
  // The table refuses the third line's row (as a database refusal would).
  auto post = w->txFormD->beforePost;
  // This time the handler is set on the covered individuals' dataset, since this import adds its
  // rows there and not to the returns.
  w->txFormD->beforePost = [post](fvdb::Dataset& ds) {
    if (post) post(ds);
    if (ds.fieldByName("FirstName").asString() == "Refused")
      throw EBadImportData("the table refused the row");
  };
  // All three lines keep the default id E1, so they belong to the one return and only the third is
  // refused.
  const auto scan = aca::ScanAcaImport(
      {CILine({{1, "Amy"}}), CILine({{1, "Ben"}, {6, "222334444"}}),
       CILine({{1, "Refused"}, {6, "333445555"}})},
      TAcaImportKind::CoveredIndividuals, "ABC");
  aca::TAcaImportOptions erase;
  erase.EraseExisting = true;
  EXPECT_THROW(aca::PostAcaImport(*w, scan, TAcaImportKind::CoveredIndividuals, erase),
               EBadImportData);
  w->txFormD->beforePost = post;
  auto& db = FVDM->ZADOVeroDoreBase;
  EXPECT_FALSE(db.inTransaction());
  // Amy and Ben are there; the earlier row is not, so its erase was kept along with them.
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T5CDABC}").toInt(), 2);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T5CDABC} WHERE FirstName = 'Earlier'").toInt(), 0);
  EXPECT_EQ(db.selectValue("SELECT COUNT(*) FROM {T5CDABC} WHERE FirstName IN ('Amy', 'Ben')")
                .toInt(),
            2);
  // For covered individuals the erase clears only their own table and leaves the return standing.
  EXPECT_EQ(ReturnCount(), 1);
  EXPECT_FALSE(w->Importing);
}

}  // namespace
