// Shared set-up of the form printing tests: a started program with client "ABC", returns added
// straight to a form's table, a form window opened on them, and a raw sink that keeps every job
// in memory (with a failing mode for the checked-write cases).
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <map>
#include <vector>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "printing/RawSink.h"
#include "taxchild/FormWindow.h"
#include "tests/forms/common/form_window_fixture.h"

namespace printtest {

using formtest::SetFields;
using formtest::Values;

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline QByteArray Golden(const QString& name) {
  return ReadAll(QString(FV_PRINTING_DATA) + "/" + name);
}
// Compares with a golden file; with FV_UPDATE_GOLDEN set the file is written instead.
inline void ExpectGolden(const QByteArray& bytes, const QString& name) {
  const QString path = QString(FV_PRINTING_DATA) + "/" + name;
  if (qEnvironmentVariableIsSet("FV_UPDATE_GOLDEN")) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return;
  }
  EXPECT_EQ(bytes, Golden(name)) << name.toStdString();
}

// Every job in memory; FailAfter >= 0 makes the write that passes that many bytes short.
class TMemorySink : public fvprint::TRawSink {
 public:
  struct Job {
    QString Name;
    QByteArray Bytes;
    bool Ended = false, Aborted = false;
  };
  QList<Job>* jobs;
  qint64 FailAfter = -1;
  explicit TMemorySink(QList<Job>* j) : jobs(j) {}
  void BeginDoc(const QString& name) override { jobs->append({name, {}, false, false}); }
  qint64 WriteBytes(const QByteArray& bytes) override {
    if (FailAfter >= 0 && written_ + bytes.size() > FailAfter) return 0;
    written_ += bytes.size();
    jobs->last().Bytes += bytes;
    return bytes.size();
  }
  void EndDoc() override { jobs->last().Ended = true; }
  void AbortDoc() override {
    if (!jobs->isEmpty()) jobs->last().Aborted = true;
  }

 private:
  qint64 written_ = 0;
};

// Text of a PDF through pdftotext (empty when the tool is missing).
inline QString PdfText(const QString& path, bool layout = false) {
  QProcess p;
  QStringList args;
  if (layout) args << "-layout";
  args << path << "-";
  p.start("pdftotext", args);
  if (!p.waitForFinished(20000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

class PrintTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    formtest::EnsureClient("ABC");
    ::ActiveClientId = "ABC";
    SetClient({{"Name1", "ACME SUPPLY CO"},
               {"Street1", "100 FIRST AVE"},
               {"City", "DAYTON"},
               {"State", "OH"},
               {"Zip", "45402"},
               {"TINType", "EIN"},
               {"TIN", "311234567"},
               {"ContactForQuestions", "PAT ROE"},
               {"TelephoneForQuestions", "9375551212"}});
    script.clear();
    script.setAcceptNotices(true);
  }
  void TearDown() override {
    if (window) {
      if (window->txForm && window->txForm->active() &&
          window->txForm->state() != fvdb::DatasetState::Browse)
        window->txForm->cancel();
      delete window.data();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
    shelltest::ShellTest::TearDown();
  }

  void SetClient(const Values& values) { formtest::SetClient(values); }
  void AddReturns(const QString& prefix, const std::vector<Values>& rows) {
    formtest::AddReturnsTo(prefix, rows);
  }

  // Opens the window of a catalogue row (registered by the caller).
  fvform::TFormWindow* Open(int formIndex) {
    fvMain->OpenFormWindow(formIndex);
    QCoreApplication::processEvents();
    fvform::TFormWindow* w = nullptr;
    for (auto* f : fvMain->findChildren<fvform::TFormWindow*>())
      if (f->Description().CatalogRow == formIndex) w = f;
    if (w) {
      w->FormActivate();
      window = w;
    }
    return w;
  }

  // Printed flags by Counter.
  std::map<qint64, bool> PrintedFlags(const QString& prefix) {
    std::map<qint64, bool> m;
    for (const auto& row : FVDM->ZADOVeroDoreBase.select("SELECT Counter, Printed FROM {" + prefix +
                                                         ::ActiveClientId + "}"))
      m[row.value(0).toLongLong()] = row.value(1).toBool();
    return m;
  }
  int PrintedCount(const QString& prefix) {
    int n = 0;
    for (const auto& [k, v] : PrintedFlags(prefix)) n += v ? 1 : 0;
    return n;
  }

  QPointer<fvform::TFormWindow> window;
};

}  // namespace printtest
