// Tests of the 1099-K window's Print and Mail file: after the thirteen filer columns every form
// writes, the 1099-K file carries the filer's own type (PSEStatus, EPFStatus) from the active
// client's row.
#include <QDir>
#include <QFile>

#include "core/FormCatalog.h"
#include "forms/1099k/fmK.h"
#include "tests/forms/common/form_window_fixture.h"

namespace k_print_and_mail_test {
namespace {

// Writes the Print and Mail file once for each combination of the client's three filer flags and
// checks the PSEStatus and EPFStatus columns. One return serves all passes; only the client row
// changes between them. Each pass clears old files, opens the window afresh, answers the two
// questions, reads the single file written and closes the window again.
class KPrintAndMailTest : public formtest::FormWindowTest<TfvK, &fvK, fi1099K> {};

TEST_F(KPrintAndMailTest, TheFilerTypeColumnsFollowTheTaxpayerIdOfTheFiler) {
  struct Case {
    bool pse, epf, tpp;
    const char* pseStatus;
    const char* epfStatus;
  };
  const Case cases[] = {
      {true, false, false, "X", ""},
      {false, true, false, "", "X"},
      {false, false, true, "", "X"},  // a third party payer is written as EPF
      {true, true, true, "X", "X"},
  };
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "FIRST PAYEE"},
               {"Street", "1 MAIN ST"},
               {"City", "SPRINGFIELD"},
               {"State", "IL"},
               {"Zip", "62701"}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pse << c.epf << c.tpp);
    formtest::SetClient({{"TIN", "123456789"},
                         {"TINType", "EIN"},
                         {"T99KPSE", c.pse},
                         {"T99KEPF", c.epf},
                         {"T99KTPP", c.tpp}});
    // Files of the previous pass are removed first, so the one file expected below is certain to
    // be this pass's.
    for (const QString& old : QDir(PMailFolder).entryList({"0MC_*.txt"}, QDir::Files))
      QFile::remove(QDir(PMailFolder).filePath(old));
    TfvK* w = OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    script.setAcceptNotices(true);
    script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
    script.answer(fvui::DialogResult::No, "truncate taxpayer identification numbers");
    w->muMainFilePrintandMailClick();
    script.verify();
    const QStringList written = QDir(PMailFolder).entryList({"0MC_*.txt"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile f(QDir(PMailFolder).filePath(written.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    // The header is pinned up to "CorrectedG,", which fixes the positions used below:
    // FilerTaxpayerID at 12, PSEStatus at 13 and EPFStatus at 14.
    EXPECT_TRUE(lines.at(0).startsWith(
        "FormType,FilerName1,FilerName2,FilerStreet1,FilerStreet2,FilerForeign,FilerStreet3,"
        "FilerCity,FilerState,FilerZip,FilerZipExt,FilerTelephone,FilerTaxpayerID,PSEStatus,"
        "EPFStatus,CorrectedG,"))
        << lines.at(0).toStdString();
    // Splitting at every comma works only while no value up to index 14 contains a comma itself.
    const QList<QByteArray> values = lines.at(1).split(',');
    ASSERT_GT(values.size(), 16);
    EXPECT_EQ(values.at(0), "1099-K");
    // Truncation was answered with No, so the filer's number appears in full, with the EIN dash
    // put in.
    EXPECT_EQ(values.at(12), "12-3456789");
    EXPECT_EQ(values.at(13), c.pseStatus);
    EXPECT_EQ(values.at(14), c.epfStatus);
    CloseWindow();
  }
}

}  // namespace
}  // namespace k_print_and_mail_test
