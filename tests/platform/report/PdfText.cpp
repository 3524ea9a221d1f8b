// Runs pdftotext -layout on a PDF file and returns its text.
#include "tests/platform/report/PdfText.h"

#include <QProcess>
#include <QStandardPaths>

namespace fvtest {

bool havePdfToText() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString pdfToText(const QString& pdfPath) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace fvtest
