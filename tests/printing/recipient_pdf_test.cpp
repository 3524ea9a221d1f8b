// One PDF per recipient: naming with its fallback, combining, encryption and the delivery list.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "printing/RecipientPdf.h"
#include "tests/common/TestDir.h"

using namespace fvprint;
using fvtest::TestDir;

namespace {
QString RecipientPdfText(const QString& path, const QString& password = QString()) {
  QProcess p;
  QStringList args;
  if (!password.isEmpty()) args << "-upw" << password;
  p.start("pdftotext", args << path << "-");
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}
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
  TRecipientPdfOutput out(dir.path(), true, true, "s3cret");
  bool fallback = false;
  EXPECT_EQ(out.FileFor(" A-100 ", &fallback), dir.file("A-100.pdf"));
  EXPECT_FALSE(fallback);
  EXPECT_EQ(out.FileFor("a/b", &fallback), dir.file("UNKNOWN.pdf"));
  EXPECT_TRUE(fallback);
  struct Return {
    QString account, text;
  } returns[] = {
      {"A-100", "FIRST RETURN"}, {"B-200", "OTHER RECIPIENT"}, {"A-100", "SECOND RETURN"}};
  for (const auto& r : returns) {
    TPageTarget& page =
        out.Begin(r.account, {"JANE ROE", r.account, "jane@example.com", "1099-MISC", "ACME"});
    page.Painter().drawText(300, 300, r.text);
  }
  QString error;
  ASSERT_TRUE(out.Finish(&error)) << error.toStdString();
  EXPECT_EQ(out.FilesWritten().size(), 2);
  const QString a = dir.file("A-100.pdf");
  EXPECT_NE(QpdfCheck(a, ""), 0);
  EXPECT_EQ(QpdfCheck(a, "s3cret"), 0);
  const QString text = RecipientPdfText(a, "s3cret");
  EXPECT_TRUE(text.contains("FIRST RETURN"));
  EXPECT_TRUE(text.contains("SECOND RETURN"));
  EXPECT_FALSE(text.contains("OTHER RECIPIENT"));
  const QStringList index = out.DeliveryIndex();
  ASSERT_EQ(index.size(), 3);
  EXPECT_EQ(index[0], "OUTPUT,RECIPIENT,ACCOUNT,EMAIL,FORM,FILER");
  EXPECT_TRUE(index[1].endsWith("\"JANE ROE\",A-100,jane@example.com,1099-MISC,ACME"))
      << index[1].toStdString();
}

TEST(RecipientPdf, WithoutCombiningALaterReturnReplacesAndPlainFilesAreNotListed) {
  TestDir dir;
  TRecipientPdfOutput out(dir.path(), false, false, QString());
  out.Begin("X1", {}).Painter().drawText(300, 300, "OLDER");
  out.Begin("X1", {}).Painter().drawText(300, 300, "NEWER");
  ASSERT_TRUE(out.Finish());
  const QString text = RecipientPdfText(dir.file("X1.pdf"));
  EXPECT_TRUE(text.contains("NEWER"));
  EXPECT_FALSE(text.contains("OLDER"));
  EXPECT_EQ(QpdfCheck(dir.file("X1.pdf"), ""), 0);
  EXPECT_EQ(out.DeliveryIndex().size(), 1);
}
