// The State and Local Wage Report: the rows of the returns (one per non-blank state line of a
// non-void return, under its state and "type:locality"), the locality and state footers and
// grand totals in the PDF, details suppressed, the command's printer set-up and its message when
// there is nothing to report, and the reporting filter's rule as a table of cases.
#include <gtest/gtest.h>

#include <QAction>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "forms/w2/W2StateWage.h"
#include "forms/w2/fmW2.h"
#include "taxchild/ActiveClientRow.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2statewagetest {
namespace {

using formtest::Values;
using formtest::With;

QString W2WagePdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  if (!p.waitForFinished(20000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(" +"), " ");
}

const Values kBase = {{"TINType", "SSN"}, {"FirstName", "ANN"}, {"Summary", true},
                      {"Local1Type", "D"}, {"Local2Type", "D"}};

class W2StateWageTest : public formtest::FormWindowTest<TfvW2, &fvW2, fiW2> {
 protected:
  QTemporaryDir dir;
};

TEST(W2StateLocalFilter, AcceptsReturnsByStateAndLocality) {
  struct Case {
    const char *s, *l, *s1, *s2, *l1, *l2;
    bool accepted;
  } cases[] = {
      {"", "", "CA", "", "", "", true},
      {"ca", "", "CA", "", "", "", true},
      {"NY", "", "CA", " ny ", "", "", true},
      {"NY", "", "CA", "", "", "", false},
      {"", "PHILA", "PA", "", "PHILA", "", true},
      {"", "PHILA", "PA", "NJ", "", "phila", true},
      {"", "PHILA", "PA", "", "PITT", "", false},
      {"PA", "PHILA", "PA", "NJ", "PHILA", "", true},
      {"PA", "PHILA", "NJ", "PA", "PHILA", "", false},  // not in the same slot
      {"PA", "PHILA", "NJ", "PA", "", "PHILA", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(W2StateLocalAccepts(c.s, c.l, c.s1, c.s2, c.l1, c.l2), c.accepted)
        << c.s << "/" << c.l << " " << c.s1 << "," << c.s2 << "," << c.l1 << "," << c.l2;
}

TEST_F(W2StateWageTest, RowsGroupsAndTotals) {
  AddReturns({With(kBase, {{"TIN", "123456789"}, {"LastName", "BOTH"}, {"State1", "PA"},
                           {"State1Wages", "1000.00"}, {"State1Tax", "30.00"}, {"Local1", "PHILA"},
                           {"Local1Wages", "1000.00"}, {"Local1Tax", "39.00"}, {"State2", "NJ"},
                           {"State2Wages", "200.00"}, {"State2Tax", "0"}}),
              With(kBase, {{"TIN", "111223333"}, {"LastName", "SECOND"}, {"State2", "PA"},
                           {"State2Wages", "500.00"}, {"State2Tax", "15.00"}, {"Local2", "PHILA"},
                           {"Local2Wages", "500.00"}, {"Local2Tax", "19.50"}}),
              With(kBase, {{"TIN", "999887777"}, {"LastName", "VOIDED"}, {"State1", "PA"},
                           {"State1Wages", "999.00"}, {"Void", true}}),
              With(kBase, {{"TIN", "555667777"}, {"LastName", "NOSTATE"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  const QVector<TW2StateWageRow> rows = W2StateWageRows(*w->txForm);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].State, "NJ");
  EXPECT_EQ(rows[0].LastName, "BOTH");
  EXPECT_EQ(rows[0].Local, "D:");
  EXPECT_EQ(rows[1].State, "PA");
  EXPECT_EQ(rows[1].LastName, "BOTH");
  EXPECT_EQ(rows[1].Local, "D:PHILA");
  EXPECT_EQ(rows[2].LastName, "SECOND");
  EXPECT_EQ(rows[2].StateWages.toFixed(2), "500.00");

  TrptW2StateWage report(rows, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(report.WritePdf(dir.path() + "/wages.pdf"));
  const QString text = W2WagePdfText(dir.path() + "/wages.pdf");
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains("State and Local Wage Report (")) << text.toStdString();
  EXPECT_TRUE(text.contains("123-45-6789"));
  // The locality footers' sums in their picture "###,###,###.00" (a zero sum reads ".00").
  EXPECT_TRUE(text.contains("2 PA / D:PHILA EMPLOYEES 1,500.00 58.50")) << text.toStdString();
  EXPECT_TRUE(text.contains("1 NJ / D: EMPLOYEE .00 .00")) << text.toStdString();
  EXPECT_TRUE(text.contains("PA TOTALS 1,500.00 45.00 1,500.00 58.50"));
  EXPECT_TRUE(text.contains("GRAND TOTALS 1,700.00 45.00 1,500.00 58.50"));
  EXPECT_TRUE(text.contains("Locality Codes: C = City, D = County, E = School, F = Other"));
  // Zero amounts print blank: the NJ line ends with its state wages.
  EXPECT_TRUE(QRegularExpression("NJ 123-45-6789 BOTH ANN D: 200.00 *\n").match(text).hasMatch());
  EXPECT_FALSE(text.contains("VOIDED"));

  TrptW2StateWage totals(rows, RegisterClientFrom(ActiveClientRow()), false);
  totals.SetSuppressDetails(true);
  ASSERT_TRUE(totals.WritePdf(dir.path() + "/totals.pdf"));
  const QString t2 = W2WagePdfText(dir.path() + "/totals.pdf");
  EXPECT_TRUE(t2.contains("-- Details Suppressed"));
  EXPECT_FALSE(t2.contains("123-45-6789"));
  EXPECT_TRUE(t2.contains("GRAND TOTALS 1,700.00"));
}

// The command asks the report printer first (a Cancel there asks nothing more), then the
// report options and the suppress question, and says when there is nothing to report.
TEST_F(W2StateWageTest, TheCommandAsksThePrinterAndSaysWhenThereIsNothingToReport) {
  AddReturns({With(kBase, {{"TIN", "555667777"}, {"LastName", "NOSTATE"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileClick();
  QAction* a = w->MenuItem("State  Local Wage Report");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text(), "State && Local Wage Report");
  EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

  script.answerDialog(QDialog::Rejected, {}, "Printer Setup");
  a->trigger();
  script.verify();
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts().first().caption, "Printer Setup");

  script.clear();
  script.answerDialog(QDialog::Accepted, {}, "Printer Setup");
  script.answerDialog(QDialog::Accepted, {}, "State and Local Wage Report");  // preview
  script.answer(fvui::DialogResult::No, "Do you want to suppress details?");
  a->trigger();
  script.verify();
  ASSERT_FALSE(script.texts().isEmpty());
  EXPECT_EQ(script.texts().last(), "No State or Local wages to report.");
}

}  // namespace
}  // namespace w2statewagetest
