// The covered-individual export: its file names (typed from the written rule), the file's lines
// for all returns and for the selected one (heading quoted, marks as a bare X), the refusal when
// there is nothing to export, and the run through the options dialog.
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include "forms/1095b/fm1095B.h"
#include "forms/1095c/fm1095C.h"
#include "forms/aca/ACAExport.h"
#include "tests/forms/common/form_window_fixture.h"

namespace {

using formtest::Values;
using formtest::With;

// The last name and counter enter the file name only when the fourth argument is true, with the
// counter padded to six digits, so 42 becomes 000042. With false both are still passed but leave
// no trace in the name.
TEST(AcaExportName, FileNames) {
  EXPECT_EQ(aca::CoveredExportFileName("/x", "C100", "1095-B", true, "Doe", 42),
            "/x/FV2015_C100_1095-B_Doe_000042_CI.CSV");
  EXPECT_EQ(aca::CoveredExportFileName("/x", "C100", "1095-B", false, "Doe", 42),
            "/x/FV2015_C100_1095-B_CI.CSV");
}

// Every line, the last one included, must end with CR LF. Splitting on it therefore leaves one
// empty string after the final line, and removeLast drops it so the list size equals the number of
// lines. The checks are EXPECT because an ASSERT cannot be used in a function that returns a
// value.
QStringList AcaExportLines(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(text.endsWith("\r\n"));
  QStringList lines = text.split("\r\n");
  lines.removeLast();
  return lines;
}

using C95Export = formtest::FormWindowTest<Tfv1095C, &fv1095C, fi1095C>;

const char* const kExportHead =
    "\"#\",\"Covered Individual\",\"SSN\",\"DOB\",\"All\",\"Jan\",\"Feb\",\"Mar\",\"Apr\",\"May\","
    "\"Jun\",\"Jul\",\"Aug\",\"Sep\",\"Oct\",\"Nov\",\"Dec\"";

TEST_F(C95Export, AllAndSelectedReturns) {
  AddReturns({{{"TIN", "123456789"}, {"LastName", "Lee"}, {"RGuid", "X1"}},
              {{"TIN", "987654321"}, {"LastName", "Roe"}, {"RGuid", "X2"}}});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  // The refusal first: no covered individual on file.
  EXPECT_THROW(aca::RunCoveredExport(*w), fvui::SilentAbort);
  EXPECT_EQ(script.texts().last(), "There are no additional covered individuals recorded.");
  fvdb::Table rows(FVDM->ZADOVeroDoreBase);
  rows.setTableName("T5CDABC");
  rows.open();
  struct Row {
    const char* guid;
    const char* first;
    const char* last;
    const char* tin;
    QDate born;
    const char* month;
  };
  // The rows go in out of order on purpose: the export must list Lee's return before Roe's, and Al
  // before Cy although Cy was stored first and has the lower SSN.
  for (const Row& r : {Row{"X2", "Amy", "Roe", "", QDate(2001, 2, 3), "Mar"},
                       Row{"X1", "Cy", "Lee", "111223333", QDate(), "JTD"},
                       Row{"X1", "Al", "Lee", "222334444", QDate(), "Dec"}}) {
    rows.append();
    rows.fieldByName("RGuid").setAsString(r.guid);
    rows.fieldByName("FirstName").setAsString(r.first);
    rows.fieldByName("LastName").setAsString(r.last);
    rows.fieldByName("TIN").setAsString(r.tin);
    // An invalid date leaves BirthDate unset, which the export must turn into an empty DOB column.
    if (r.born.isValid()) rows.fieldByName("BirthDate").setAsDate(r.born);
    rows.fieldByName(r.month).setAsBoolean(true);
    rows.post();
  }
  QTemporaryDir dir;
  // The current return is the selected one, so the Counter read later and the selected export
  // below both depend on this move.
  w->txForm->first();  // Lee
  // The answer is queued before the export runs; the lambda then fills in the options when the
  // dialog opens.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    auto& o = static_cast<aca::TfmExportCoveredIndividuals&>(d);
    EXPECT_EQ(o.windowTitle(), "Covered Individuals Export Options");
    EXPECT_EQ(o.rbAll->text(), "All employees");
    EXPECT_TRUE(o.rbSelected->isEnabled());
    o.rbAll->setChecked(true);
    o.Folder = dir.path();
  });
  aca::RunCoveredExport(*w);
  EXPECT_EQ(script.prompts().last().caption, "Export successful");
  EXPECT_EQ(script.texts().last(),
            "File: FV2015_ABC_1095-C_CI.CSV\r\n\r\nPath: " + dir.path());
  const QStringList all = AcaExportLines(QDir(dir.path()).filePath("FV2015_ABC_1095-C_CI.CSV"));
  ASSERT_EQ(all.size(), 4);
  EXPECT_EQ(all[0], kExportHead);
  // December is the last of the 17 columns, so the X ends the line. Empty values and the X carry
  // no quotes, while filled values do.
  EXPECT_EQ(all[1], "\"1\",\"Al Lee\",\"222-33-4444\",,,,,,,,,,,,,,X");
  EXPECT_EQ(all[2], "\"2\",\"Cy Lee\",\"111-22-3333\",,X,,,,,,,,,,,,");
  EXPECT_EQ(all[3], "\"3\",\"Amy Roe\",,\"02/03/2001\",,,,X,,,,,,,,,");

  const int counter = w->txForm->fieldByName("Counter").asInteger();
  const QString selected = aca::CoveredExportFileName(dir.path(), "ABC", "1095-C", true, "Lee",
                                                      counter);
  // The return value counts individuals, not lines: 2 here, while the file has 3 lines with its
  // heading.
  EXPECT_EQ(aca::WriteCoveredExport(*w, selected, true), 2);
  const QStringList one = AcaExportLines(selected);
  ASSERT_EQ(one.size(), 3);
  EXPECT_EQ(one[1], all[1]);
  EXPECT_EQ(one[2], all[2]);
  script.verify();
}

}  // namespace
