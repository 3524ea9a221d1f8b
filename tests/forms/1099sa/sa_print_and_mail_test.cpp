// Tests of the 1099-SA window's Print and Mail file: after the thirteen filer columns, the
// window's columns in the form's own order (boxes 1 and 2, the code, box 4 and the three
// sources of box 5), amounts with thousands separators, zero amounts empty, marks as "X", and
// masked recipient TINs when the user asks for truncation.
#include <QDir>
#include <QFile>

#include "core/FormCatalog.h"
#include "forms/1099sa/fmMSA.h"
#include "platform/db/Table.h"
#include "tests/forms/common/form_window_fixture.h"

namespace sa_print_and_mail_test {
namespace {

class SAPrintAndMailTest : public formtest::FormWindowTest<TfvMSA, &fvMSA, fi1099SA> {};

TEST_F(SAPrintAndMailTest, TheFormsColumnsFollowTheFilerInTheirOwnOrder) {
  formtest::SetClient({{"TIN", "123456789"}, {"TINType", "EIN"}, {"Name1", "FIRST HSA"}});
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "FIRST RECIPIENT"},
               {"Street", "1 MAIN ST"},
               {"City", "SPRINGFIELD"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"Account", "H-1"},
               {"Box1", "1234.5"},
               {"DistributionCode", "5"},
               {"Box4", "10"},
               {"Box5Archer", true}}});
  const struct {
    bool truncate;
    const char* tin;
  } cases[] = {{false, "111-22-3333"}, {true, "XXX-XX-3333"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.truncate ? "truncated" : "whole");
    for (const QString& old : QDir(PMailFolder).entryList({"00M_*.txt"}, QDir::Files))
      QFile::remove(QDir(PMailFolder).filePath(old));
    TfvMSA* w = OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    script.setAcceptNotices(true);
    script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
    script.answer(c.truncate ? fvui::DialogResult::Yes : fvui::DialogResult::No,
                  "truncate taxpayer identification numbers");
    w->muMainFilePrintandMailClick();
    script.verify();
    const QStringList written = QDir(PMailFolder).entryList({"00M_*.txt"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile f(QDir(PMailFolder).filePath(written.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0).trimmed(),
              "FormType,FilerName1,FilerName2,FilerStreet1,FilerStreet2,FilerForeign,FilerStreet3,"
              "FilerCity,FilerState,FilerZip,FilerZipExt,FilerTelephone,FilerTaxpayerID,"
              "CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,"
              "State,Zip,ZipExt,Account,Box1,Box2,DistributionCode,Box4,Box5HSA,Box5Archer,"
              "Box5MSA");
    const QString line = QString::fromLatin1(lines.at(1).trimmed());
    EXPECT_TRUE(line.startsWith("1099-SA,\"FIRST HSA\",")) << line.toStdString();
    EXPECT_TRUE(line.contains(QString(",12-3456789,,") + c.tin + ",\"FIRST RECIPIENT\","))
        << line.toStdString();
    // Box 2 is zero; the code, box 4, and only the Archer MSA mark.
    EXPECT_TRUE(line.endsWith(",H-1,\"1,234.50\",,5,10.00,,X,")) << line.toStdString();
    CloseWindow();
  }
}

}  // namespace
}  // namespace sa_print_and_mail_test
