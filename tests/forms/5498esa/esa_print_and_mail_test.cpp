// Tests of the 5498-ESA window's Print and Mail file: named with the form's padded code, the
// beneficiary's columns followed by the two boxes, and the TIN masked when the user truncates.
#include <QDir>
#include <QFile>

#include "core/FormCatalog.h"
#include "forms/5498esa/fm5498ESA.h"
#include "tests/forms/common/form_window_fixture.h"

namespace esa_print_and_mail_test {
namespace {

// The fixture ties the shared window helpers to this form: its window class, the global pointer to
// its open window and the form's id.
class ESAPrintAndMailTest : public formtest::FormWindowTest<Tfv5498ESA, &fv5498ESA, fi5498ESA> {};

TEST_F(ESAPrintAndMailTest, TheBoxesFollowTheAccountAndTheTinFollowsTheTruncation) {
  formtest::SetClient({{"TIN", "123456789"}, {"TINType", "EIN"}});
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "AMY STUDENT"},
               {"Street", "1 PARK AVE"},
               {"City", "TRENTON"},
               {"State", "NJ"},
               {"Zip", "08601"},
               {"Account", "ESA-1"},
               {"Box1", "1500.25"},
               {"Box2", "10.00"}}});
  // The return is stored once and written twice, through a newly opened window each time, so the
  // two files differ only by the answer on truncation.
  for (const bool truncate : {false, true}) {
    SCOPED_TRACE(truncate);
    Tfv5498ESA* w = OpenWindow();
    ASSERT_TRUE(w);
    // Both answers are queued before the click, because the handler asks its questions while it
    // runs.
    script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
    script.answer(truncate ? fvui::DialogResult::Yes : fvui::DialogResult::No,
                  "truncate taxpayer identification numbers");
    w->muMainFilePrintandMailClick();
    script.verify();
    // Exactly one file may match, which is why each pass removes its own file at the end.
    const QStringList written = QDir(PMailFolder).entryList({"00V_*.txt"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile f(QDir(PMailFolder).filePath(written.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).trimmed().endsWith("ZipExt,Account,Box1,Box2"))
        << lines.at(0).toStdString();
    // 1500.25 gets a thousands comma and so has to be quoted to stay one column; 10.00 has no
    // comma and stands bare.
    EXPECT_TRUE(lines.at(1).trimmed().endsWith("ESA-1,\"1,500.25\",10.00"))
        << lines.at(1).toStdString();
    EXPECT_EQ(lines.at(1).contains("111-22-3333"), !truncate) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).contains("3333"));
    QFile::remove(QDir(PMailFolder).filePath(written.first()));
    CloseWindow();
  }
}

}  // namespace
}  // namespace esa_print_and_mail_test
