// Tests of the 1099-R window's Print and Mail file: after the thirteen filer columns, the
// window's columns in the form's own order (box 10 before the states, each state followed by
// the payer's state number), values with blanks quoted, amounts with thousands separators,
// zero amounts empty, marks as "X", and masked recipient TINs when the user asks for
// truncation.
#include <QDir>
#include <QFile>

#include "core/FormCatalog.h"
#include "forms/1099r/fmR.h"
#include "platform/db/Table.h"
#include "tests/forms/common/form_window_fixture.h"

namespace r_print_and_mail_test {
namespace {

class RPrintAndMailTest : public formtest::FormWindowTest<TfvR, &fvR, fi1099R> {};

// Writes the file twice from the same return, once with whole and once with masked TINs, and
// checks the header exactly but the data line only by telling fragments.
TEST_F(RPrintAndMailTest, TheFormsColumnsFollowTheFilerInTheirOwnOrder) {
  // The payer's state number is kept per client and state in this table, not on the return. The
  // OH-123 expected in the data line can only come from here.
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  csid.append();
  csid.fieldByName("ClientID").setAsString("ABC");
  csid.fieldByName("State").setAsString("OH");
  csid.fieldByName("StateID").setAsString("OH-123");
  csid.post();
  formtest::SetClient({{"TIN", "123456789"}, {"TINType", "EIN"}, {"Name1", "FIRST PLAN"}});
  // The amounts are entered without full decimals on purpose: 1234.5 must come out as 1,234.50, in
  // quotes because of its comma, and 10 as 10.00 without quotes.
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "FIRST RECIPIENT"},
               {"Street", "1 MAIN ST"},
               {"City", "SPRINGFIELD"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"Gross", "1234.5"},
               {"DistCode", "7"},
               {"IRASEP", true},
               {"YourPct", 45},
               {"InRothRollover", "10"},
               {"State1", "OH"},
               {"State1Tax", "2"}}});
  const struct {
    bool truncate;
    const char* tin;
  } cases[] = {{false, "111-22-3333"}, {true, "XXX-XX-3333"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.truncate ? "truncated" : "whole");
    // Files of an earlier round or run would match the same pattern, and the check for exactly one
    // written file would fail.
    for (const QString& old : QDir(PMailFolder).entryList({"009_*.txt"}, QDir::Files))
      QFile::remove(QDir(PMailFolder).filePath(old));
    TfvR* w = OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    script.setAcceptNotices(true);
    script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
    script.answer(c.truncate ? fvui::DialogResult::Yes : fvui::DialogResult::No,
                  "truncate taxpayer identification numbers");
    w->muMainFilePrintandMailClick();
    script.verify();
    const QStringList written = QDir(PMailFolder).entryList({"009_*.txt"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile f(QDir(PMailFolder).filePath(written.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The test needs the header and one data line. A closing line break adds an empty last piece
    // to the split, so the count is a minimum and not an exact number.
    ASSERT_GE(lines.size(), 2);
    // The strings join into one line. The first thirteen names, FormType to FilerTaxpayerID, are
    // the filer's, and the form's columns start at CorrectedG.
    EXPECT_EQ(lines.at(0).trimmed(),
              "FormType,FilerName1,FilerName2,FilerStreet1,FilerStreet2,FilerForeign,FilerStreet3,"
              "FilerCity,FilerState,FilerZip,FilerZipExt,FilerTelephone,FilerTaxpayerID,"
              "CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,"
              "State,Zip,ZipExt,Account,RothDate,Gross,Taxable,TaxableNotDetermined,TotalDist,"
              "Capital,Federal,Employee,NetUnreal,DistCode,IRASEP,Other,OtherPct,YourPct,"
              "TotalEmployee,InRothRollover,State1,PayerState1Number,State1Tax,State1Dist,Local1,"
              "Local1Tax,Local1Dist,State2,PayerState2Number,State2Tax,State2Dist,Local2,"
              "Local2Tax,Local2Dist");
    const QString line = QString::fromLatin1(lines.at(1).trimmed());
    EXPECT_TRUE(line.startsWith("1099-R,\"FIRST PLAN\",")) << line.toStdString();
    // The two commas after the filer's TIN enclose the empty CorrectedG column of an original
    // return. The recipient's TIN follows directly, whole or masked depending on the answer.
    EXPECT_TRUE(line.contains(QString(",12-3456789,,") + c.tin + ",\"FIRST RECIPIENT\","))
        << line.toStdString();
    EXPECT_TRUE(line.contains("\"1,234.50\"")) << line.toStdString();
    EXPECT_TRUE(line.contains(",7,X,")) << line.toStdString();  // the code, then IRA/SEP
    EXPECT_TRUE(line.contains(",45,")) << line.toStdString();
    // Four neighbouring columns are checked in one piece: the Roth rollover, the state, the
    // payer's number for it and the state tax. A column out of order would break the fragment.
    EXPECT_TRUE(line.contains(",10.00,OH,OH-123,2.00,")) << line.toStdString();
    CloseWindow();
  }
}

}  // namespace
}  // namespace r_print_and_mail_test
