// Tests of the 5498 window's Print and Mail file: after the thirteen filer columns, the
// participant's columns and every box of the form in the order of the form (the kinds of IRA
// as "X" or empty), without the CFSP state.
#include <QDir>
#include <QFile>

#include "core/FormCatalog.h"
#include "forms/5498/fm5498.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w5498_print_and_mail_test {
namespace {

class W5498PrintAndMailTest : public formtest::FormWindowTest<Tfv5498, &fv5498, fi5498> {};

TEST_F(W5498PrintAndMailTest, TheBoxColumnsFollowTheParticipantInTheFormsOrder) {
  // CFSP is filled in on purpose, so that its absence from the header below shows the column is
  // left out, not merely empty. SEPInd is the one kind of IRA set; the others must come out empty.
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "FIRST PARTICIPANT"},
               {"Street", "1 MAIN ST"},
               {"City", "DENVER"},
               {"State", "CO"},
               {"Zip", "80201"},
               {"CFSP", "CO"},
               {"IRA", "1.01"},
               {"SEPInd", true},
               {"Box13b", "2014"}}});
  formtest::SetClient({{"TIN", "123456789"}, {"TINType", "EIN"}});
  // Files left by an earlier run match the same pattern and would break the count of exactly one
  // file below.
  for (const QString& old : QDir(PMailFolder).entryList({"00L_*.txt"}, QDir::Files))
    QFile::remove(QDir(PMailFolder).filePath(old));
  Tfv5498* w = OpenWindow();
  ASSERT_TRUE(w);
  // The replies are scripted before the click, because the questions come up while the handler
  // runs.
  script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
  script.answer(fvui::DialogResult::No, "truncate taxpayer identification numbers");
  w->muMainFilePrintandMailClick();
  script.verify();
  const QStringList written = QDir(PMailFolder).entryList({"00L_*.txt"}, QDir::Files);
  ASSERT_EQ(written.size(), 1);
  QFile f(QDir(PMailFolder).filePath(written.first()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_GE(lines.size(), 2);
  const QByteArray header = lines.at(0).trimmed();
  // Only the end of the header is compared, so the filer columns in front are not pinned here.
  EXPECT_TRUE(header.endsWith(
      "CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,"
      "ZipExt,Account,IRA,Rollover,RothIRAConversion,Rechar,FairMarket,LifeInsurance,IRAInd,"
      "SEPInd,SIMPLEInd,RothIRAInd,SEP,SIMPLE,RothIRA,RMDInd,Box12a,Box12b,Box13a,Box13b,Box13c,"
      "Box14a,Box14b,Box15a,Box15b"))
      << header.toStdString();
  EXPECT_FALSE(header.contains("CFSP"));
  const QList<QByteArray> names = header.split(',');
  // A plain split at commas is enough because no value here holds one. A comma inside a quoted
  // name would add a field and fail the size check.
  const QList<QByteArray> values = lines.at(1).trimmed().split(',');
  ASSERT_EQ(values.size(), names.size()) << lines.at(1).toStdString();
  EXPECT_EQ(values.at(0), "5498");
  // Values are found through the header's names, so these checks do not depend on how many filer
  // columns come first.
  EXPECT_EQ(values.at(names.indexOf("SEPInd")), "X");
  EXPECT_EQ(values.at(names.indexOf("IRAInd")), "");
  EXPECT_EQ(values.at(names.indexOf("Box13b")), "2014");
  EXPECT_EQ(values.at(names.indexOf("Name1")), "\"FIRST PARTICIPANT\"");  // quoted: it has a blank
}

}  // namespace
}  // namespace w5498_print_and_mail_test
