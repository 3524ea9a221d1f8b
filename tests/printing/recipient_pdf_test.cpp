// One PDF per recipient: naming with its fallback, combining, encryption and the delivery list.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "printing/RecipientPdf.h"
#include "tests/common/TestDir.h"

using namespace fvprint;
using fvtest::TestDir;

namespace {
// The dash makes pdftotext write to standard output. The password option is added only when there
// is a password, so the same helper reads plain and encrypted files.
QString RecipientPdfText(const QString& path, const QString& password = QString()) {
  QProcess p;
  QStringList args;
  if (!password.isEmpty()) args << "-upw" << password;
  p.start("pdftotext", args << path << "-");
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}
// Returns the exit code of qpdf: 0 for a file that opens and checks out, something else when the
// password is missing or the file is damaged.
int QpdfCheck(const QString& path, const QString& password) {
  QProcess p;
  QStringList args;
  if (!password.isEmpty()) args << "--password=" + password;
  p.start("qpdf", args << "--check" << path);
  EXPECT_TRUE(p.waitForFinished(30000));
  return p.exitCode();
}
}  // namespace

TEST(RecipientPdf, NamesCombineEncryptAndList) {
  TestDir dir;
  // The flags after the folder turn on combining and encryption, in that order, and the password
  // follows.
  TRecipientPdfOutput out(dir.path(), true, true, "s3cret");
  bool fallback = false;
  // Blanks around the naming value are dropped. A value with a slash can't be a file name, so it
  // falls back to UNKNOWN and sets the flag.
  EXPECT_EQ(out.FileFor(" A-100 ", &fallback), dir.file("A-100.pdf"));
  EXPECT_FALSE(fallback);
  EXPECT_EQ(out.FileFor("a/b", &fallback), dir.file("UNKNOWN.pdf"));
  EXPECT_TRUE(fallback);
  // The second A-100 return comes after one for B-200, so combining must find the earlier file
  // again and not merely extend the latest one. Three returns make two files.
  struct Return {
    QString account, recipient, text;
  } returns[] = {{"A-100", "SSN:1", "FIRST RETURN"},
                 {"B-200", "SSN:2", "OTHER RECIPIENT"},
                 {"A-100", "SSN:1", "SECOND RETURN"}};
  for (const auto& r : returns) {
    TPageTarget& page = out.Begin(r.account, r.recipient,
                                  {"JANE ROE", r.account, "jane@example.com", "1099-MISC", "ACME"});
    page.Painter().drawText(300, 300, r.text);
  }
  QString error;
  // The files are examined after Finish has written them and reported success.
  ASSERT_TRUE(out.Finish(&error)) << error.toStdString();
  EXPECT_EQ(out.FilesWritten().size(), 2);
  const QString a = dir.file("A-100.pdf");
  // Failing without the password and passing with it shows that the file is really encrypted.
  EXPECT_NE(QpdfCheck(a, ""), 0);
  EXPECT_EQ(QpdfCheck(a, "s3cret"), 0);
  const QString text = RecipientPdfText(a, "s3cret");
  EXPECT_TRUE(text.contains("FIRST RETURN"));
  EXPECT_TRUE(text.contains("SECOND RETURN"));
  EXPECT_FALSE(text.contains("OTHER RECIPIENT"));
  const QStringList index = out.DeliveryIndex();
  // A header and one line per file, not per return: A-100 is listed once for its two returns.
  ASSERT_EQ(index.size(), 3);
  EXPECT_EQ(index[0], "OUTPUT,RECIPIENT,ACCOUNT,EMAIL,FORM,FILER");
  // The OUTPUT column holds a path in the temporary folder, so just the end is compared. The name
  // contains a blank and is quoted.
  EXPECT_TRUE(index[1].endsWith("\"JANE ROE\",A-100,jane@example.com,1099-MISC,ACME"))
      << index[1].toStdString();
}

TEST(RecipientPdf, NamesAreUniqueWithinARunAndPlainFilesAreNotListed) {
  TestDir dir;
  TRecipientPdfRun run;
  struct Return {
    QString name, recipient, text, file;
  };
  // Without combining every return keeps a file of its own; with it, only the returns of one
  // recipient share a file, never two recipients whose naming value is the same. A later pass
  // of the same run never overwrites a file of an earlier one.
  const struct Pass {
    bool combine;
    QList<Return> returns;
  } passes[] = {
      {false,
       {{"X1", "SSN:1", "OLDER", "X1.pdf"},
        {"X1", "SSN:1", "NEWER", "X1_2.pdf"},
        {"X2", "", "NO TIN", "X2.pdf"}}},
      {true,
       {{"X1", "SSN:7", "SEVEN A", "X1_3.pdf"},
        {"X1", "EIN:8", "EIGHT", "X1_4.pdf"},
        {"X1", "SSN:7", "SEVEN B", "X1_3.pdf"},
        {"", "", "BLANK ONE", "UNKNOWN.pdf"},
        {"", "", "BLANK TWO", "UNKNOWN_2.pdf"}}},
  };
  for (const Pass& pass : passes) {
    // A new output object for each pass; the names already taken travel in the shared run. That is
    // why the second pass starts at X1_3 after X1 and X1_2.
    TRecipientPdfOutput out(dir.path(), pass.combine, false, QString(), &run);
    for (const Return& r : pass.returns) {
      // The two blank returns get files of their own although combining is on, since an empty
      // recipient can't show that both belong to one person.
      out.Begin(r.name, r.recipient, {}).Painter().drawText(300, 300, r.text);
      EXPECT_EQ(out.CurrentFile(), dir.file(r.file)) << r.text.toStdString();
    }
    ASSERT_TRUE(out.Finish());
    // Size 1 is the header alone.
    EXPECT_EQ(out.DeliveryIndex().size(), 1);
  }
  // Read back after both passes, so a file overwritten by a later pass would show the wrong text
  // here.
  for (const Pass& pass : passes)
    for (const Return& r : pass.returns) {
      EXPECT_EQ(QpdfCheck(dir.file(r.file), ""), 0) << r.file.toStdString();
      EXPECT_TRUE(RecipientPdfText(dir.file(r.file)).contains(r.text)) << r.text.toStdString();
    }
  EXPECT_FALSE(RecipientPdfText(dir.file("X1.pdf")).contains("NEWER"));
  EXPECT_FALSE(RecipientPdfText(dir.file("X1_3.pdf")).contains("EIGHT"));
  EXPECT_TRUE(run.Delivery.isEmpty());
  EXPECT_FALSE(run.Encrypted);
}

TEST(RecipientPdf, FailuresAreReportedAndEncryptionNeedsAPassword) {
  TestDir dir;
  {
    TRecipientPdfOutput out(dir.file("missing"), false, false, QString());
    // The folder doesn't exist, yet Begin and drawing go through. The failure comes out of Finish,
    // whose message names the path.
    out.Begin("A", "", {}).Painter().drawText(300, 300, "A");
    QString error;
    EXPECT_FALSE(out.Finish(&error));
    EXPECT_TRUE(error.contains(dir.file("missing"))) << error.toStdString();
  }
  {
    TRecipientPdfOutput out(dir.path(), false, true, QString());
    out.Begin("B", "", {}).Painter().drawText(300, 300, "B");
    QString error;
    EXPECT_FALSE(out.Finish(&error));
    EXPECT_FALSE(QFile::exists(dir.file("B.pdf")));  // never written unencrypted
  }
}
