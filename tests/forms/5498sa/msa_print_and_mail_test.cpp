// Tests of the 5498-SA window's Print and Mail file: after the filer columns and the
// participant's columns, boxes 1 to 5 and the three kinds of account, "X" or empty, in the order
// HSA, Archer MSA, MA MSA.
#include <QDir>
#include <QFile>

#include "core/FormCatalog.h"
#include "forms/5498sa/fm5498SA.h"
#include "tests/forms/common/form_window_fixture.h"

namespace msa_print_and_mail_test {
namespace {

class MSAPrintAndMailTest : public formtest::FormWindowTest<Tfv5498MSA, &fv5498MSA, fi5498SA> {};

TEST_F(MSAPrintAndMailTest, TheKindsOfAccountFollowTheBoxesInTheirOrder) {
  formtest::SetClient({{"TIN", "123456789"}, {"TINType", "EIN"}});
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "PAT PARTICIPANT"},
               {"Street", "1 PARK AVE"},
               {"City", "SPRINGFIELD"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"Account", "HSA-1"},
               {"Box1", "1.00"},
               {"Box2", "2.00"},
               {"Box3", "3.00"},
               {"Box4", "4.00"},
               {"Box5", "5.00"},
               {"Box6Archer", true},
               {"Box6MSA", true}}});
  Tfv5498MSA* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
  script.answer(fvui::DialogResult::No, "truncate taxpayer identification numbers");
  w->muMainFilePrintandMailClick();
  script.verify();
  const QStringList written = QDir(PMailFolder).entryList({"00K_*.txt"}, QDir::Files);
  ASSERT_EQ(written.size(), 1);
  QFile f(QDir(PMailFolder).filePath(written.first()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines.at(0).trimmed().endsWith(
      "Street3,City,State,Zip,ZipExt,Account,Box1,Box2,Box3,Box4,Box5,Box6HSA,Box6Archer,Box6MSA"))
      << lines.at(0).toStdString();
  EXPECT_TRUE(lines.at(1).trimmed().endsWith("HSA-1,1.00,2.00,3.00,4.00,5.00,,X,X"))
      << lines.at(1).toStdString();
  EXPECT_FALSE(lines.at(0).contains("CFSP"));
}

}  // namespace
}  // namespace msa_print_and_mail_test
