// Tests of the 1098 window's Print and Mail file: after the filer columns, the payer's columns,
// boxes 1 to 4, the apportioned charges and the four composed box 5 lines (the typed
// descriptions followed by the R/E taxes and the ownership line), not the typed lines.
#include <QDir>
#include <QFile>

#include "core/FormCatalog.h"
#include "forms/1098/fmT98.h"
#include "tests/forms/common/form_window_fixture.h"

namespace t98_print_and_mail_test {
namespace {

class T98PrintAndMailTest : public formtest::FormWindowTest<TfvT98, &fvT98, fi1098> {};

TEST_F(T98PrintAndMailTest, TheDescriptionColumnsAreTheComposedBox5Lines) {
  formtest::SetClient({{"TIN", "123456789"},
                       {"TINType", "EIN"},
                       {"T98TotalShares", 1000.0},
                       {"T98PrintOwnership", true}});
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "JANE OWNER"},
               {"Street", "1 PARK AVE"},
               {"Apartment", "4B"},
               {"City", "SPRINGFIELD"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TotalShares", 100.0},
               {"MntPaidPct", 100.0},
               {"OwnedFrom", QDate(2015, 1, 1)},
               {"OwnedTo", QDate(2015, 12, 31)},
               {"Desc1", "UNIT 4B"},
               {"Interest", "1000.00"},
               {"RETax", "200.00"}}});
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
  script.answer(fvui::DialogResult::No, "truncate taxpayer identification numbers");
  w->muMainFilePrintandMailClick();
  script.verify();
  const QStringList written = QDir(PMailFolder).entryList({"003_*.txt"}, QDir::Files);
  ASSERT_EQ(written.size(), 1);
  QFile f(QDir(PMailFolder).filePath(written.first()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines.at(0).trimmed().endsWith(
      "Account,Interest,PointsPaid,Refund,Insurance,RETax,Amortization,CapitalReserve,"
      "Description1,Description2,Description3,Description4"))
      << lines.at(0).toStdString();
  EXPECT_TRUE(
      lines.at(1).trimmed().endsWith("\"UNIT 4B\",\"R/E TAXES $200.00\",\"4B 010115-123115 100\","))
      << lines.at(1).toStdString();
  EXPECT_FALSE(lines.at(0).contains("TotalShares"));
}

}  // namespace
}  // namespace t98_print_and_mail_test
