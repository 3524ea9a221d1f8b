// Shared set-up of the client batch and report tests: an opened data module over a fresh
// current-year database (from the data module's own fixture), a prior-year database made by our
// own schema code, lines of client import files, and the text of a PDF through pdftotext.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <map>

#include "clients/ClientImport.h"
#include "clients/ClientWarningLog.h"
#include "core/schema/Schema.h"
#include "core/vexmo/Cp1252.h"
#include "shell/RollAvi.h"
#include "tests/core/fvdm_fixture.h"

namespace clientdata {

// One line of a client import file: 130 fields of a good client, with some replaced
// (1-based field number -> text, written as given: quote it yourself when needed).
inline QString ImportLine(const QString& id, const std::map<int, QString>& fields = {}) {
  QStringList f(130);
  f[0] = id;
  f[1] = "Acme Supply " + id;
  f[3] = "1 Main St";
  f[5] = "Salem";
  f[6] = "OR";
  f[7] = "97301";
  f[19] = "EIN";
  f[20] = "123456789";
  f[24] = "503-555-0100";
  for (const auto& [n, text] : fields) f[n - 1] = text;
  return f.join(',');
}

inline bool HavePdfToText() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString PdfText(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

class ClientDataTest : public fvdmtest::DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    script.setAcceptNotices(true);
    settings.PriorYearDatabasePath = dir.file("VO2014/VO2014.abs");
    settings.PriorYearPassword = "prior-year-key";
  }
  void TearDown() override {
    progress.reset();
    DataModuleTest::TearDown();
  }

  // The data module opened, and a batch context over it with its own progress window.
  TClientBatchContext& Batch() {
    if (!dm) Open();
    progress = std::make_unique<TRollForwardAvi>();
    context.DataModule = dm.get();
    context.WarningLog = &log;
    context.Progress = progress.get();
    context.ProcessEvents = [this] {
      ++rowsStarted;
      if (cancelAtRow > 0 && rowsStarted == cancelAtRow) progress->Cancelled = true;
    };
    return context;
  }

  // Writes a file of lines, each ended by CR LF, as Windows-1252 bytes.
  QString WriteLines(const QString& name, const QStringList& lines) {
    QFile file(dir.file(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString& line : lines) file.write(Vexmo::ToCp1252(line) + "\r\n");
    return file.fileName();
  }

  // The prior-year database, created by our own schema code.
  std::unique_ptr<fvdb::Database> PriorYear() {
    fvdmtest::CreateDatabaseFile(settings.PriorYearDatabasePath, settings.PriorYearPassword);
    auto db = std::make_unique<fvdb::Database>();
    db->setFileName(settings.PriorYearDatabasePath);
    db->setPassword(settings.PriorYearPassword);
    db->connect(false);
    return db;
  }

  // Column values of current-year rows, through a second connection.
  QVariant Value(const QString& sql, const QVariantMap& params = {}) {
    return dm->ZADOVeroDoreBase.selectValue(sql, params);
  }
  int Count(const QString& sql, const QVariantMap& params = {}) {
    return Value(sql, params).toInt();
  }
  QStringList ClientIds() {
    QStringList ids;
    for (const fvdb::Row& r : dm->ZADOVeroDoreBase.select("SELECT Id FROM {Client} ORDER BY Id"))
      ids << r.value(0).toString();
    return ids;
  }

  TClientWarningLines log;
  TClientBatchContext context;
  std::unique_ptr<TRollForwardAvi> progress;
  int rowsStarted = 0;
  int cancelAtRow = 0;
};

}  // namespace clientdata
