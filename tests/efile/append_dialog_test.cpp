// Tests of the existing-transmittal dialog driving a writer: append, cancel, and the deletion of
// a payer group in manage mode, with every box answered by the scripted prompter.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include "efile/AppendDialog.h"
#include "efile/MagWriters.h"
#include "platform/ui/HintText.h"
#include "platform/ui/ScriptedPrompter.h"
#include "tests/common/TestDir.h"

namespace {

using fvui::DialogResult;

// Runs one 1099-MISC payer with one payee through a writer whose existing-transmittal choice
// comes from the dialog. Returns false when the run ended at the dialog.
bool RunMisc(const QString& folder, const QString& tin) {
  TMagForm w("1099-MISC");
  w.CurrentPayerTIN = tin;
  w.OnExisting = ExistingTransmittalHandler();
  w.SetFileName(folder);
  if (!w.Open()) return false;
  w.TPaymentYear = w.APaymentYear = "2015";
  w.APayerTIN = tin;
  w.APayerName = "Payer " + tin;
  w.WritePayer();
  w.BPayeeName = "Ann Bee";
  w.WritePayee();
  w.WriteEndOfPayer();
  w.WriteStateTotals();
  w.FinishTransmittal();
  return true;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TfrmAppend& AsAppend(QDialog& d) { return dynamic_cast<TfrmAppend&>(d); }

}  // namespace

TEST(AppendDialog, AppendCancelAndManageDelete) {
  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter scoped(script);
  ASSERT_TRUE(RunMisc(dir.path(), "100000001"));  // a new file: no dialog

  // Appending: the current payer's own group is marked; Delete is not offered.
  script.answerDialog(TfrmAppend::AppendResult, [](QDialog& d) {
    TfrmAppend& a = AsAppend(d);
    EXPECT_FALSE(a.DeleteButton->isVisible());
    EXPECT_EQ(a.CountLabel->text(), "Total filers: 1");
    EXPECT_EQ(a.List->topLevelItem(0)->text(0), "==> PAYER 100000001");
    EXPECT_TRUE(a.Indicator->isVisible());
    a.AppendButton->click();
  });
  ASSERT_TRUE(RunMisc(dir.path(), "100000001"));
  const QByteArray twoGroups = ReadAll(dir.file("IRSTAX"));
  EXPECT_EQ(twoGroups.size(), 8 * 750);

  // Cancel leaves the file as it was.
  script.answerDialog(TfrmAppend::CancelResult,
                      [](QDialog& d) { AsAppend(d).CancelButton->click(); });
  EXPECT_FALSE(RunMisc(dir.path(), "100000002"));
  EXPECT_EQ(ReadAll(dir.file("IRSTAX")), twoGroups);

  // Manage mode: Delete without a selection, then a declined confirmation, then Close.
  TMagBase manage;
  manage.SetManageMode(true);
  manage.OnExisting = ExistingTransmittalHandler();
  manage.SetFileName(dir.path());
  script.answerDialog(TfrmAppend::CancelResult, [](QDialog& d) {
    TfrmAppend& a = AsAppend(d);
    EXPECT_TRUE(a.DeleteButton->isVisibleTo(&a));
    EXPECT_EQ(a.CancelButton->text(), "&Close");
    a.DeleteButton->click();
    a.List->setCurrentItem(a.List->topLevelItem(1));
    a.DeleteButton->click();
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(a.List->topLevelItem(1)->text(0), "PAYER 100000001");
    a.CancelButton->click();
  });
  script.answer(DialogResult::Ok, "Click on the Filer's Name and try again!");
  script.answer(DialogResult::No, "from this transmittal");
  EXPECT_FALSE(manage.Open());
  EXPECT_EQ(ReadAll(dir.file("IRSTAX")), twoGroups);

  // A confirmed deletion closes the dialog and removes that group.
  script.answerDialog(TfrmAppend::CancelResult, [](QDialog& d) {
    TfrmAppend& a = AsAppend(d);
    a.List->setCurrentItem(a.List->topLevelItem(1));
    a.DeleteButton->click();
  });
  script.answer(DialogResult::Yes, "PAYER 100000001");
  EXPECT_FALSE(manage.Open());
  EXPECT_EQ(ReadAll(dir.file("IRSTAX")).size(), 5 * 750);
  script.verify();
}

TEST(AppendDialog, PrintPrintsTheListUnderTheFileNameAndCount) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  fvtest::TestDir dir;
  TfrmAppend a;
  a.setWindowTitle("C:\\FILES\\IRSTAX");
  TFilerListItem f;
  f.FilerName = "Acme Payer";
  f.TaxpayerId = "12-3456789";
  f.Year = "2015";
  f.Form = "1099-MISC";
  f.Recipients = 3;
  a.SetFilers({f});
  EXPECT_EQ(fvui::hintOf(a.PrintButton), "Print this list|");
  const QString pdf = dir.file("list.pdf");
  int asked = 0;
  a.ChoosePrinter = [&](QPrinter& printer, QWidget*) {
    ++asked;
    if (asked == 1) return false;  // the set-up dialog cancelled: nothing printed
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  };
  a.PrintButton->click();
  EXPECT_FALSE(QFile::exists(pdf));
  a.PrintButton->click();
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains("C:\\FILES\\IRSTAX - Total filers: 1")) << text.toStdString();
  EXPECT_TRUE(text.contains("Acme Payer")) << text.toStdString();
  EXPECT_TRUE(text.contains("1099-MISC")) << text.toStdString();
}
