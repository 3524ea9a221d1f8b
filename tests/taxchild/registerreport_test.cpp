// Register listings: the lines of each return, the count and the TIN hash, the sort subtitle,
// the three variants with their filters (removed again when the register is freed), and the
// listing and its Missing TIN variant rendered to PDF.
#include "taxchild/RegisterReport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "tests/taxchild/misc_fixture.h"

using fvtest::MiscFixture;

namespace {

// Seven returns of one client, each different in a way that a count, the hash or a variant's
// filter depends on. Changing a row or adding one shifts the expected lists, the total of 7 and
// the hash in several tests.
class RegisterReport : public MiscFixture {
 protected:
  void SetUp() override {
    MiscFixture::SetUp();
    fvdb::Table& t = table("ABC");
    addReturn(t, "ABC",
              {{"TINType", "SSN"},
               {"TIN", "234567891"},
               {"Name1", "ALPHA"},
               {"Name2", "CARE OF BETA"},
               {"Street", "1 FIRST ST"},
               {"City", "AKRON"},
               {"State", "OH"},
               {"Zip", "44301"},
               {"DeliveryPoint", "07"},
               {"BulkTinResult", "1"},
               {"CFSP", "OH"}});
    // Has both the void and the (C) correction mark to show which is printed. It counts as a
    // recipient, but adds nothing to the hash and appears in none of the three variants.
    addReturn(t, "ABC",
              {{"TINType", "SSN"},
               {"TIN", "345678912"},
               {"Name1", "VOIDED"},
               {"Void", true},
               {"CorrectedC", true},
               {"BulkTinResult", "5"},
               {"CFSP", "OH"}});
    // The one return without a CFSP value, which is why the CFSP exception list holds just this
    // name.
    addReturn(t, "ABC",
              {{"TINType", "EIN"},
               {"TIN", "12345678A"},
               {"Name1", "LETTER"},
               {"CorrectedG", true},
               {"BulkTinResult", "7"}});
    addReturn(t, "ABC",
              {{"TINType", "SSN"},
               {"TIN", ""},
               {"Name1", "NO TIN"},
               {"BulkTinResult", "0"},
               {"CFSP", "OH"}});
    // A complete number, yet the Missing TIN variant lists it because its digits run in ascending
    // order. Being foreign, it prints Street3 as its place line.
    addReturn(t, "ABC",
              {{"TINType", "SSN"},
               {"TIN", "123456789"},
               {"Name1", "ASCENDING"},
               {"Foreign", true},
               {"Street3", "TORONTO ON"},
               {"CFSP", "OH"}});
    // The same digits as the ascending number in another order, so it must stay out of the Missing
    // TIN list. With no BulkTinResult it stays out of the matching errors too.
    addReturn(t, "ABC",
              {{"TINType", "SSN"}, {"TIN", "213456789"}, {"Name1", "SHUFFLED"}, {"CFSP", "OH"}});
    addReturn(t, "ABC",
              {{"TINType", "SSN"},
               {"TIN", "000000000"},
               {"Name1", "ZEROS"},
               {"BulkTinResult", "2"},
               {"CFSP", "OH"}});
    // The listing follows the table's current index, so this fixes both the order of names and the
    // sort subtitle that the tests expect.
    t.setIndexName("IX_TIN");
    returns = &t;
    // The payer name has blanks around it to show that the heading trims them, giving "PAYER INC
    // (ABC)".
    client = {"ABC", " PAYER INC ", "2015", "EIN", "123456789"};
  }

  // Every text of the generated pages.
  static QStringList texts(const TrptRegister& r) {
    // Reads the pages already made, so Generate must have run on the register first.
    QStringList out;
    for (const fvreport::ReportPage& p : r.Report()->pages()) out << p.texts();
    return out;
  }
  // The names listed (column 1 of the first lines), in order.
  static QStringList names(const TrptRegister& r) {
    // Picks out texts that equal one of the fixture's names. A return added to SetUp stays
    // invisible to the order checks until its name is added here as well.
    QStringList out;
    for (const QString& s : texts(r))
      if (s == s.toUpper() && (s == "ALPHA" || s == "VOIDED" || s == "LETTER" || s == "NO TIN" ||
                               s == "ASCENDING" || s == "SHUFFLED" || s == "ZEROS"))
        out << s;
    return out;
  }

  // Not owned: the table belongs to the list kept by MiscFixture, which releases it in TearDown.
  fvdb::Table* returns = nullptr;
  TRegisterClient client;
};

TEST_F(RegisterReport, ListsEveryReturnWithCountAndHash) {
  // The last argument is the dash suppression. With false the client's number prints as
  // 12-3456789, with true as 123456789.
  Trpt1099Register reg(*returns, client, false);
  reg.SetTitle("1099-MISC Register Listing");
  EXPECT_EQ(reg.Generate(), 1);
  // 234567891 + 123456789 + 213456789; the void return, the TIN with a letter and the
  // empty and zero TINs add nothing.
  EXPECT_EQ(reg.HashTotal(), 571481469);
  const QStringList t = texts(reg);
  for (const char* s :
       {"1099-MISC Register Listing (2015)", "PAYER INC (ABC)", "Taxpayer ID 12-3456789",
        "Sorted by Taxpayer ID", "Total recipients recorded:", "7",
        "Hash of Taxpayer ID:", "571481469", "VOID", "(G)", "CARE OF BETA", "AKRON OH 44301",
        "DP 07", "TORONTO ON", "234-56-7891", "12-345678A"})
    EXPECT_TRUE(t.contains(s)) << s;
  EXPECT_FALSE(t.contains("(C)"));  // void wins over CORR(C)
  // Ascending TIN order as text: the empty one first, then 000000000, 123456789, 12345678A (a
  // digit sorts before a letter), 213456789, 234567891 and 345678912.
  EXPECT_EQ(names(reg),
            (QStringList{"NO TIN", "ZEROS", "ASCENDING", "LETTER", "SHUFFLED", "ALPHA", "VOIDED"}));
  // A second generation starts its hash from 0 again.
  reg.Generate();
  EXPECT_EQ(reg.HashTotal(), 571481469);
}

TEST_F(RegisterReport, VariantsFilterTheWindowsTableForTheRunOnly) {
  struct Case {
    // A pointer to the member function that turns the variant on, so one loop body can run all
    // three.
    void (Trpt1099Register::*mode)(bool);
    QString title;
    QStringList names;
    // Whether "(G)" must be printed. It depends on the variant and not on the row: LETTER carries
    // the mark and is also listed among the matching errors, where it must not show.
    bool continuation;
  } cases[] = {
      {&Trpt1099Register::SetMissingTINMode,
       "1099-MISC Missing TIN Register (2015)",
       {"NO TIN", "ZEROS", "ASCENDING"},
       false},
      {&Trpt1099Register::SetTINMatchingErrorMode,
       "1099-MISC TIN Matching Error Register (2015)",
       {"ZEROS", "LETTER", "ALPHA"},
       false},
      {&Trpt1099Register::SetCFSPExceptionMode,
       "1099-MISC CFSP Exception Register (2015)",
       {"LETTER"},
       true},
  };
  for (const Case& c : cases) {
    {
      Trpt1099Register reg(*returns, client, true);
      // Has to come before the mode is set, since setting it rewrites the title: "1099-MISC" up to
      // the blank is kept and the variant's name follows. The year is added in the report's title.
      reg.SetTitle("1099-MISC Register Listing");
      (reg.*c.mode)(true);
      reg.Generate();
      // The filter comes off as soon as the pages are made, with the register still alive.
      EXPECT_FALSE(returns->filtered());
      EXPECT_EQ(reg.Report()->title(), c.title);
      EXPECT_EQ(names(reg), c.names) << c.title.toStdString();
      // The recipient count is that of the filtered rows, 3, 3 and 1 for the cases above, not the
      // table's 7.
      EXPECT_TRUE(texts(reg).contains(QString::number(c.names.size())));
      EXPECT_EQ(texts(reg).contains("(G)"), c.continuation) << c.title.toStdString();
      EXPECT_TRUE(texts(reg).contains("Taxpayer ID 123456789"));  // dashes suppressed
    }
    EXPECT_FALSE(returns->filtered());
    // All seven rows are visible again, so the filter did not outlast the register or remove
    // anything.
    EXPECT_EQ(returns->recordCount(), 7);
  }
  // Passing false changes nothing; a title without a blank gives the bare variant title.
  Trpt1099Register reg(*returns, client, false);
  reg.SetMissingTINMode(false);
  EXPECT_FALSE(returns->filtered());
  reg.SetTitle("Listing");
  reg.SetMissingTINMode(true);
  EXPECT_EQ(reg.Title(), "Missing TIN Register");
}

TEST_F(RegisterReport, SortSubtitleFollowsTheIndex) {
  const std::pair<const char*, const char*> cases[] = {
      {"IX_NAMECONTROL", "Sorted by Name Control"}, {"IX_TIN", "Sorted by Taxpayer ID"},
      {"IX_APARTMENT", "Sorted by Apartment"},      {"IX_NAME1", "Sorted by Recipient Name"},
      {"IX_ACCOUNT", "Sorted by Account Number"},   {"IX_ZIP", "Sorted by ZIP Code"},
      {"IX_DEFAULT", "Sorting Preference"},
  };
  for (const auto& [index, subtitle] : cases) {
    // The index is changed before the register is built, so the subtitle has to come from the
    // table and not from a setting of the report.
    returns->setIndexName(index);
    Trpt1099Register reg(*returns, client, false);
    reg.Generate();
    // Position 2 is the third subtitle. QList's value() gives an empty string when there are
    // fewer, so a missing line fails the comparison without reading out of range.
    EXPECT_EQ(reg.Report()->subtitles().value(2), subtitle) << index;
  }
}

TEST_F(RegisterReport, AnEmptyTableMakesNoPages) {
  // MiscFixture creates this client's table, and nothing is added to it in this fixture.
  fvdb::Table& empty = table("XYZ");
  Trpt1099Register reg(empty, client, false);
  EXPECT_EQ(reg.Generate(), 0);
  EXPECT_FALSE(reg.WritePdf(dir.file("empty.pdf")));
}

// Extracts the text with the pdftotext program, where "-" sends it to standard output. If the
// program cannot start or takes over 20 seconds the result is empty, and the checks for expected
// words then fail.
QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  if (!p.waitForFinished(20000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(RegisterReport, RenderedToPdf) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  {
    Trpt1099Register reg(*returns, client, false);
    reg.SetTitle("1099-MISC Register Listing");
    // No Generate call comes first: WritePdf makes the pages itself.
    ASSERT_TRUE(reg.WritePdf(dir.file("register.pdf")));
  }
  const QString all = pdfText(dir.file("register.pdf"));
  for (const char* s :
       {"Page 1", "1099-MISC Register Listing (2015)", "PAYER INC (ABC)", "Sorted by Taxpayer ID",
        "Total recipients recorded:", "Hash of Taxpayer ID:", "571481469", "SHUFFLED", "VOIDED"})
    EXPECT_TRUE(all.contains(s)) << s << "\n" << all.toStdString();
  {
    Trpt1099Register reg(*returns, client, false);
    reg.SetTitle("1099-MISC Register Listing");
    // Filters the same table the first register printed in full, so the names missing from this
    // PDF are left out by the variant and not by the data.
    reg.SetMissingTINMode(true);
    ASSERT_TRUE(reg.WritePdf(dir.file("missing.pdf")));
  }
  const QString missing = pdfText(dir.file("missing.pdf"));
  EXPECT_TRUE(missing.contains("1099-MISC Missing TIN Register (2015)"));
  EXPECT_TRUE(missing.contains("ASCENDING"));
  EXPECT_TRUE(missing.contains("123456789"));  // hashed: the ascending digits are still a number
  EXPECT_FALSE(missing.contains("SHUFFLED"));
  EXPECT_FALSE(missing.contains("ALPHA"));
}

}  // namespace
