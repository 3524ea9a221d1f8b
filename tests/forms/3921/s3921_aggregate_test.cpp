// Aggregate Copy B of Form 3921 through the window's File menu item and its options dialog: for
// three employees with several grants, one statement each (void and printed returns left out,
// rows in order of the grant date, the total of the shares), written as one PDF file per
// employee that opens only with the employee's TIN (checked with qpdf and pdftotext), the
// returns marked printed; a read-only form cannot mark; no employee with a TIN stops the run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <vector>
#include <cmath>
#include <QTemporaryDir>
#include <QMap>

#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/RunFolders.h"
#include "forms/3921/AggregateCopyB.h"
#include "forms/3921/fm3921.h"
#include "platform/db/Table.h"
#include "printing/PageTargets.h"
#include "printing/PdfOutput.h"
#include "shell/Main.h"
#include "tests/forms/common/form_window_fixture.h"

namespace s3921aggregatetest {
namespace {

using formtest::Values;
using formtest::With;

QString PdfText(const QString& path, const QString& password) {
  QProcess p;
  QStringList args;
  if (!password.isEmpty()) args << "-upw" << password;
  p.start("pdftotext", args << "-layout" << path << "-");
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

int QpdfCheck(const QString& path, const QString& password) {
  QProcess p;
  QStringList args;
  if (!password.isEmpty()) args << "--password=" + password;
  p.start("qpdf", args << "--check" << path);
  if (!p.waitForFinished(30000)) return -1;
  return p.exitCode();
}

Values Grant(const char* tin, const char* name, QDate granted, double shares) {
  return {{"TINType", "SSN"},
          {"TIN", tin},
          {"Name1", name},
          {"Street", "5 ELM ST"},
          {"City", "TOLEDO"},
          {"State", "OH"},
          {"Zip", "43604"},
          {"OptionGranted", granted},
          {"OptionExercised", QDate(2015, 5, 1)},
          {"SharePrice", "2.00"},
          {"FMV", "9.50"},
          {"SharesTransferred", shares},
          {"Summary", true}};
}

class S3921AggregateTest : public formtest::FormWindowTest<Tfv3921, &fv3921, fi3921> {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    stockforms::SetAggregatePause(0);
    formtest::SetClient({{"Name1", "ACME HOLDINGS"},
                         {"TINType", "EIN"},
                         {"TIN", "111111111"},
                         {"Street1", "1 BANK RD"},
                         {"City", "SPRINGFIELD"},
                         {"State", "IL"},
                         {"Zip", "62701"}});
    AddReturns({Grant("300000003", "CAROL CHU", QDate(2014, 1, 10), 10),
                Grant("100000001", "ALICE ADAMS", QDate(2013, 6, 1), 12.5),
                Grant("100000001", "ALICE ADAMS", QDate(2011, 2, 1), 100),
                With(Grant("100000001", "ALICE ADAMS", QDate(2012, 2, 1), 7), {{"Void", true}}),
                Grant("200000002", "BOB BROWN", QDate(2010, 9, 9), 1200),
                With(Grant("200000002", "BOB BROWN", QDate(2011, 9, 9), 5), {{"Printed", true}}),
                Grant("300000003", "CAROL CHU", QDate(2012, 1, 10), 0.5),
                With(Grant("", "NO TIN", QDate(2012, 1, 10), 3), {{"TINType", "N/A"}})});
    pdfFolder = dir.path() + "/pdf";
    QDir().mkpath(pdfFolder);
    fvMain->Settings().Printers[pkGDIForm] = QString::fromLatin1(fvprint::kPdfPrinterName);
    fvMain->Settings().PdfOutputFolder = pdfFolder;
  }

  // Opens the options dialog from the File menu and presses Print with the options given.
  void RunAggregate(Tfv3921* w, bool mark, int sorting, const QString& folder) {
    script.answerDialog(
        QDialog::Rejected,
        [&, mark, sorting](QDialog& d) {
          auto& o = static_cast<stockforms::TfmAggregateOptions&>(d);
          EXPECT_EQ(o.windowTitle(), "3921 Aggregate Options");
          o.cbMark->setChecked(mark);
          o.rbSort[sorting]->setChecked(true);
          script.answerDialog(
              QDialog::Accepted,
              [folder](QDialog& f) { static_cast<QFileDialog&>(f).selectFile(folder); },
              "Select the Folder for PDF Files");
          o.bPrint->click();
        },
        "Aggregate Options");
    QAction* item = w->MenuItem("Print Aggregate Forms 3921");
    ASSERT_TRUE(item);
    w->muMainFileClick();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    script.verify();
  }

  QString pdfFolder;
};

TEST_F(S3921AggregateTest, OneProtectedPdfPerEmployeeListsItsOpenReturnsAndMarksThem) {
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString out = pdfFolder + "/ABC_3921";
  RunAggregate(w, true, 0, out);
  const QStringList files = QDir(out).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  // One file per employee with a TIN: "3921-<first line>-<counter of the first return>".
  ASSERT_EQ(files, QStringList({"3921-ALICE ADAMS-00000002.pdf", "3921-BOB BROWN-00000005.pdf",
                                "3921-CAROL CHU-00000001.pdf"}))
      << files.join(" | ").toStdString();
  struct Statement {
    const char* file;
    const char* tin;
    QStringList rows;  // grant dates in order
    const char* total;
    QStringList absent;
  };
  const Statement statements[] = {
      {"3921-ALICE ADAMS-00000002.pdf",
       "100000001",
       {"02/01/11", "06/01/13"},
       "112.500",
       {"02/01/12"}},
      {"3921-BOB BROWN-00000005.pdf", "200000002", {"09/09/10"}, "1,200", {"09/09/11"}},
      {"3921-CAROL CHU-00000001.pdf", "300000003", {"01/10/12", "01/10/14"}, "10.500", {}},
  };
  for (const Statement& s : statements) {
    SCOPED_TRACE(s.file);
    const QString path = out + "/" + s.file;
    EXPECT_EQ(QFile::permissions(path) &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_NE(QpdfCheck(path, ""), 0);  // no password: refused
    EXPECT_EQ(QpdfCheck(path, "999999999"), 2);
    ASSERT_EQ(QpdfCheck(path, s.tin), 0);
    const QString text = PdfText(path, s.tin);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(text.contains("2015 Form 3921")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("TRANSFEROR'S FEDERAL ID NO\\.\\s+11-1111111")))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Copy B"));
    EXPECT_TRUE(text.contains("TOTAL SHARES TRANSFERRED"));
    EXPECT_TRUE(text.contains(s.total)) << text.toStdString();
    EXPECT_TRUE(text.contains("INSTRUCTIONS FOR EMPLOYEE"));
    qsizetype at = -1;
    for (const QString& row : s.rows) {
      const qsizetype next = text.indexOf(row);
      EXPECT_GT(next, at) << row.toStdString();
      at = next;
    }
    for (const QString& gone : s.absent) EXPECT_FALSE(text.contains(gone)) << gone.toStdString();
  }
  // Every open return of an employee is marked; the void one and the one without a TIN are not.
  const auto rows =
      FVDM->ZADOVeroDoreBase.select("SELECT TIN, Void, Printed FROM {T00NABC} ORDER BY Counter");
  int printed = 0;
  for (const auto& r : rows) {
    if (r.value(2).toBool()) ++printed;
    if (r.value(1).toBool() || r.value(0).toString().isEmpty()) {
      EXPECT_FALSE(r.value(2).toBool()) << r.value(0).toString().toStdString();
    }
  }
  EXPECT_EQ(printed, 6);  // five printed now, one before
  // The window's table is back as it was: unfiltered, in its order.
  EXPECT_EQ(w->txForm->recordCount(), 8);
  EXPECT_FALSE(w->txForm->filtered());
}

// The statements' plain pages wait in a run folder of the installation's TEMP, which a live run
// holds (the start-up sweep leaves it) and which is gone when the run has ended; the system's
// temporary folder gets nothing.
TEST_F(S3921AggregateTest, PlainPagesLiveOnlyInTheRunsOwnFolder) {
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString root = Vexmo::RunFolderRoot();
  const auto runFolders = [&root] {
    return QDir(root).entryList({"FVRUN-*"}, QDir::Dirs | QDir::Hidden);
  };
  const QStringList before = runFolders();
  const QStringList systemBefore = QDir(QDir::tempPath()).entryList(QDir::AllEntries);
  QStringList during;
  int sweptWhileRunning = -1;
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    for (const QString& f : runFolders())
      if (!before.contains(f) && !during.contains(f)) during << f;
    if (!during.isEmpty() && sweptWhileRunning < 0)
      sweptWhileRunning = Vexmo::RemoveDeadRunFolders(root);
  });
  probe.start();
  RunAggregate(w, false, 0, pdfFolder + "/ABC_3921");
  probe.stop();
  ASSERT_FALSE(during.isEmpty());
  EXPECT_EQ(sweptWhileRunning, 0);
  for (const QString& f : during) EXPECT_FALSE(QFileInfo::exists(root + "/" + f)) << f.toStdString();
  EXPECT_EQ(QDir(pdfFolder + "/ABC_3921").entryList({"*.pdf"}, QDir::Files).size(), 3);
  for (const QString& f : QDir(QDir::tempPath()).entryList(QDir::AllEntries)) {
    if (!systemBefore.contains(f)) {
      EXPECT_FALSE(f.contains("part")) << f.toStdString();
    }
  }
}

TEST_F(S3921AggregateTest, ALockedFormCannotMarkTheReturns) {
  // The client's lock of this form (its catalogue row's place in LockedForms).
  formtest::SetClient({{"LockedForms", QString(fi3921, '0') + "1"}});
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->txForm->readOnly());
  bool markEnabled = true;
  script.answerDialog(
      QDialog::Rejected,
      [&markEnabled](QDialog& d) {
        markEnabled = static_cast<stockforms::TfmAggregateOptions&>(d).cbMark->isEnabled();
      },
      "Aggregate Options");
  w->MenuItem("Print Aggregate Forms 3921")->trigger();
  script.verify();
  EXPECT_FALSE(markEnabled);
}

TEST_F(S3921AggregateTest, TheCurrentEmployeeAloneGetsOneStatement) {
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->txForm->locate("TIN", {"200000002"}));
  const QString out = pdfFolder + "/one";
  QDir().mkpath(out);
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& o = static_cast<stockforms::TfmAggregateOptions&>(d);
        EXPECT_EQ(o.cbRecipientName->text(), "BOB BROWN");
        o.cbRecipientName->setChecked(true);
        script.answerDialog(
            QDialog::Accepted, [out](QDialog& f) { static_cast<QFileDialog&>(f).selectFile(out); },
            "Select the Folder for PDF Files");
        o.bPrint->click();
      },
      "Aggregate Options");
  w->MenuItem("Print Aggregate Forms 3921")->trigger();
  script.verify();
  EXPECT_EQ(QDir(out).entryList({"*.pdf"}, QDir::Files),
            QStringList({"3921-BOB BROWN-00000005.pdf"}));
  EXPECT_EQ(PdfText(out + "/3921-BOB BROWN-00000005.pdf", "200000002").isEmpty(), false);
}

// A return without a TIN cannot be chosen alone: the group is off, the check box struck out,
// and the TIN pane blinks "N/A" with its hint; a return with a TIN shows it and does not blink.
TEST_F(S3921AggregateTest, WithoutATinTheEmployeeCannotBeChosenAndThePaneBlinksNA) {
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  const struct {
    const char* name;
    bool chosen;
    const char* pane;
  } cases[] = {{"NO TIN", false, "N/A"}, {"BOB BROWN", true, "200-00-0002"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(w->txForm->locate("Name1", {c.name}));
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& o = static_cast<stockforms::TfmAggregateOptions&>(d);
          EXPECT_EQ(o.gbRecordType->isEnabled(), c.chosen);
          EXPECT_EQ(o.cbRecipientName->font().strikeOut(), !c.chosen);
          EXPECT_EQ(o.lbTIN->text(), c.pane);
          EXPECT_EQ(o.lbTIN->toolTip(),
                    c.chosen ? QString() : QStringLiteral("Aggregate forms require a Taxpayer ID"));
          auto* blink = o.findChild<QTimer*>("tmTINBlink");
          ASSERT_TRUE(blink);
          EXPECT_EQ(blink->isActive(), !c.chosen);
        },
        "Aggregate Options");
    w->MenuItem("Print Aggregate Forms 3921")->trigger();
    script.verify();
  }
}

// The title lines of each statement's heading stand right-aligned at their own tops (1/96 inch
// below the heading band; the 3922's five lines are not evenly spaced). Drawn to a PDF and read
// back word by word: the tops differ from the first line's as typed here, and each line ends
// at the heading's right edge.
TEST(S3921Ledger, TheHeadingTitleLinesStandAtTheirTops) {
  struct Title {
    const char* lastWord;
    int top;
  };
  struct Case {
    const char* form;
    std::vector<Title> titles;
  };
  const Case cases[] = {
      {"3921", {{"Stock", 50}, {"422(b)", 68}}},
      {"3922", {{"Stock", 50}, {"Through", 68}, {"Employee", 87}, {"Plan", 105}, {"423(c)", 123}}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    stockforms::TLedger l;
    l.FormName = c.form;
    for (int i = 0; i < 5; ++i) {
      l.PayerLines << QString();
      l.EmployeeLines << QString();
    }
    const QString pdf = dir.filePath(QString(c.form) + ".pdf");
    {
      fvprint::TPdfDocument doc(pdf, false);
      ASSERT_TRUE(doc.IsOpen());
      stockforms::DrawLedger(doc, l);
      ASSERT_TRUE(doc.Finish());
    }
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
      GTEST_SKIP() << "pdftotext is not available";
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The words of the heading's right-hand column: those ending at its right edge (0.5 inch
    // margin + 711/96 inch = 569.25 points).
    QMap<QString, QPair<double, double>> rightWords;  // word -> (top, right)
    const QRegularExpression re(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]+)</word>");
    for (auto it = re.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const double right = m.captured(3).toDouble();
      if (std::abs(right - 569.25) < 3 && !rightWords.contains(m.captured(5)))
        rightWords.insert(m.captured(5), {m.captured(2).toDouble(), right});
    }
    ASSERT_TRUE(rightWords.contains(c.titles.front().lastWord)) << html.left(2000).toStdString();
    const double first = rightWords.value(c.titles.front().lastWord).first;
    for (const Title& t : c.titles) {
      SCOPED_TRACE(t.lastWord);
      ASSERT_TRUE(rightWords.contains(t.lastWord));
      // 1/96 inch is 0.75 point.
      EXPECT_NEAR(rightWords.value(t.lastWord).first - first, (t.top - c.titles.front().top) * 0.75,
                  0.3);
    }
  }
}

}  // namespace
}  // namespace s3921aggregatetest
