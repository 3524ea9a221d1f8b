// Tests of the IRS e-file options dialog's rules that need no database: which returns the state
// list and the foreign box leave out, when a run becomes a state-only file, the year and test
// flag read from the folder's transmittal, when OK may be pressed, and where a click on a caption
// puts the focus.
#include "efile/SelDrive.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "tests/common/TestDir.h"

namespace {

TEST(SelectDrive, StateListHoldsTheSixtyTwoStatesSorted) {
  TfmSelectDrive d;
  const QStringList codes = d.StateCodes();
  EXPECT_EQ(codes.size(), 62);
  EXPECT_EQ(codes.first(), "99");
  EXPECT_TRUE(codes.contains("MD"));
  QStringList sorted = codes;
  sorted.sort();
  EXPECT_EQ(codes, sorted);
}

TEST(SelectDrive, StateExclusionRules) {
  TfmSelectDrive d;
  struct Case {
    const char* name;
    QStringList checked;
    bool excludeForeign;
    const char* state;
    bool foreign;
    bool excluded;
  };
  const Case cases[] = {
      {"nothing checked keeps a blank state", {}, false, "", false, false},
      {"nothing checked keeps any state", {}, false, "TX", false, false},
      {"a checked state leaves it out", {"TX"}, false, "tx", false, true},
      {"another state stays", {"TX"}, false, "NY", false, false},
      {"a blank state goes once any state is checked", {"TX"}, false, "  ", false, true},
      {"a state not in the list stays", {"TX"}, false, "ZZ", false, false},
      {"foreign follows only the foreign box", {"TX"}, false, "TX", true, false},
      {"foreign box checked", {}, true, "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.IncludeAllStates();
    for (const QString& s : c.checked) d.SetStateExcluded(s, true);
    d.cbExcludeForeign->setChecked(c.excludeForeign);
    EXPECT_EQ(d.IsStateExcluded(c.state, c.foreign), c.excluded);
  }
}

TEST(SelectDrive, OneStateLeftMakesAStateOnlyFile) {
  TfmSelectDrive d;
  d.SpecificState("OR");
  EXPECT_EQ(EFileStateCode, "OR");
  EXPECT_FALSE(d.IsStateExcluded("OR", false));
  EXPECT_TRUE(d.IsStateExcluded("WA", false));
  d.SetStateExcluded("WA", false);  // two states left: a federal file again
  EXPECT_EQ(EFileStateCode, "");
  d.ExcludeAllStates();
  EXPECT_EQ(EFileStateCode, "");
  d.IncludeAllStates();
  EXPECT_EQ(EFileStateCode, "");
}

TEST(SelectDrive, YearAndTestFlagComeFromTheFoldersTransmittal) {
  fvtest::TestDir dir;
  TfmSelectDrive d;
  d.TaxYear = "2015";
  d.SetFolder(dir.path());
  EXPECT_EQ(d.ReportingYear, "2015");
  EXPECT_FALSE(d.IsPriorYear());
  EXPECT_FALSE(d.IsTestFile());
  EXPECT_EQ(d.GetDestinationFolder(), dir.path() + "/");
  QFile f(dir.file("IRSTAX"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray t(748, ' ');
  t.replace(0, 5, "T2014");
  t[27] = 'T';
  f.write(t + "\r\n");
  f.close();
  d.RefreshFromFolder();
  EXPECT_EQ(d.ReportingYear, "2014");
  EXPECT_EQ(d.edReportingYear->text(), "2014");
  EXPECT_TRUE(d.IsPriorYear());
  EXPECT_TRUE(d.IsTestFile());
  // A state-only run does not read the federal file.
  d.SpecificState("IN");
  EXPECT_EQ(d.ReportingYear, "2015");
  EXPECT_FALSE(d.IsTestFile());
}

TEST(SelectDrive, OkNeedsAYearAndSomethingLeftToReport) {
  fvtest::TestDir dir;
  TfmSelectDrive d;
  d.TaxYear = "2015";
  d.SetFolder(dir.path());
  EXPECT_TRUE(d.bOkay->isEnabled());
  d.ExcludeAllStates();
  EXPECT_TRUE(d.bOkay->isEnabled());  // foreign payees may still be reported
  d.cbExcludeForeign->setChecked(true);
  EXPECT_FALSE(d.bOkay->isEnabled());
  d.SetStateExcluded("NV", false);
  EXPECT_TRUE(d.bOkay->isEnabled());
  d.TaxYear = "15";
  d.IncludeAllStates();
  EXPECT_FALSE(d.bOkay->isEnabled());
}

TEST(SelectDrive, TypeOfFileGetters) {
  TfmSelectDrive d;
  d.SetItemIndex(-1);
  EXPECT_FALSE(d.IsOriginals() || d.IsCorrectionG() || d.IsCorrectionC());
  d.SetItemIndex(2);
  EXPECT_TRUE(d.IsCorrectionC());
  d.SetItemIndex(0);
  EXPECT_TRUE(d.IsOriginals());
}

}  // namespace

namespace {

// A click on the destination folder's group goes to the folder edit, one on the caption
// "(Check each state to exclude)" to the state list.
TEST(SelectDrive, ClicksOnTheFolderGroupAndTheStatesCaptionFocusTheirControls) {
  TfmSelectDrive d;
  d.show();
  d.activateWindow();
  QApplication::processEvents();
  QWidget* group = d.findChild<QWidget*>("gbDriveInfo");
  QWidget* label = d.findChild<QWidget*>("lbExcludeStates");
  ASSERT_TRUE(group && label);
  for (const auto& [clicked, focused] : {std::pair<QWidget*, QWidget*>{label, d.clStates},
                                         std::pair<QWidget*, QWidget*>{group, d.edFolder}}) {
    d.bOkay->setFocus();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(clicked, &press);
    QApplication::sendEvent(clicked, &release);
    EXPECT_EQ(QApplication::focusWidget(), focused) << clicked->objectName().toStdString();
  }
  d.hide();
}

}  // namespace
